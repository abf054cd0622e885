/*
 * Builds the puzzle's texts that contain a number. Accuracy and ReachNext both take the term in
 * the content language and pass the same language to Number, so words and decimal sign match.
 */
#include "game/slice/slice_texts.hpp"

#include <cstdio>

#include "game/services/platform/term_text.hpp"

namespace slice_texts {

std::string Number(float value, LanguageId language) {
  char digits[32];
  // %g keeps six significant digits and drops trailing zeros: 22.5 gives "22.5" and 90.0 gives
  // "90".
  std::snprintf(digits, sizeof digits, "%g", static_cast<double>(value));
  std::string out = digits;
  if (language == LanguageId::Portuguese || language == LanguageId::Spanish)
    for (char& c : out)
      if (c == '.') c = ',';
  return out;
}

std::string Accuracy(float value) {
  return Accuracy(value, Lumora::Util::LumoLanguageManager::ContentsLanguage());
}

std::string Accuracy(float value, LanguageId language) {
  return TermText::Get("slice_accuracy", language) + " " + Number(value, language) + "%";
}

std::string ReachNext(float accuracy) {
  const LanguageId language = Lumora::Util::LumoLanguageManager::ContentsLanguage();
  std::string text = TermText::Get("slice_reach_next", language);
  constexpr std::string_view kSlot = "{0}";
  // A term without the slot is returned unchanged, and only its first slot is filled.
  if (const auto at = text.find(kSlot); at != std::string::npos)
    text.replace(at, kSlot.size(), Number(accuracy, language));
  return text;
}

}  // namespace slice_texts
