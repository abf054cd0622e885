#pragma once
// The parental gate's words in the content language. The digits of the question are the
// game's own words for numbers, never the translation table's, so no state of the table
// can show a grown-up's answer in a form a child reads (a key such as "gate_digit_4").
// The other lines come from the table, or, when the table cannot answer, from the game's
// own line for that language (English for a language it has none in).
#include <string>

#include "game/services/platform/language.hpp"

class GateTexts {
 public:
  // "gate_title", "gate_instruction", "gate_erase", "gate_wait".
  [[nodiscard]] static std::string Line(const std::string& key, LanguageId language);
  [[nodiscard]] static std::string Line(const std::string& key);
  // The word for a digit 0..9; "" for anything else.
  [[nodiscard]] static std::string DigitWord(int digit, LanguageId language);
};
