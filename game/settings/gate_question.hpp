#pragma once
// The question of the parental gate: four digits that a grown-up reads as words in the
// content language ("seven, two, five, one") and types on a keypad. A child who cannot
// read yet meets only words, and random tapping finds the answer about once in ten
// thousand answers; neighbouring digits always differ, so hammering one key never passes.
#include <string>
#include <vector>

#include "game/services/platform/language.hpp"

class GateQuestion {
 public:
  static constexpr int kDigitCount = 4;

  // A fresh question from the game's random source (engine::Random), which tests seed.
  [[nodiscard]] static GateQuestion Draw();
  // Digits outside 0..9, or neighbours that repeat, are not a question: empty result.
  [[nodiscard]] static GateQuestion FromDigits(std::vector<int> digits);

  [[nodiscard]] const std::vector<int>& digits() const { return digits_; }
  [[nodiscard]] bool empty() const { return digits_.empty(); }
  // The digits as the game's own words for them (GateTexts), joined by ", ".
  [[nodiscard]] std::string Words(LanguageId language) const;
  [[nodiscard]] bool IsAnsweredBy(const std::vector<int>& typed) const { return typed == digits_; }

 private:
  std::vector<int> digits_;
};
