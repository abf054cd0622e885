/*
 * Supplies the gate's texts from two sources. Digit words come straight from the built-in list,
 * while the other lines ask the translation table first and fall back to that list. WordsFor picks
 * the language's entry for both, so a question and its instruction agree on the fallback language.
 */
#include "game/settings/gate_texts.hpp"

#include <array>
#include <string_view>

#include "engine/core/log.hpp"
#include "game/services/platform/term_text.hpp"

namespace {

constexpr std::string_view kFallbackCode = "en";

struct LanguageWords {
  std::string_view code;
  std::array<std::string_view, 10> digits;
  std::string_view title;
  std::string_view instruction;
  std::string_view erase;
  std::string_view wait;
};

// Korean reads the digits one by one in the Sino-Korean words, as a phone number is read.
constexpr std::array<LanguageWords, 4> kWords{{
    {"ko",
     {"영", "일", "이", "삼", "사", "오", "육", "칠", "팔", "구"},
     "어른이 도와주세요",
     "이 숫자들을 차례대로 누르세요:",
     "지우기",
     "아쉬워요! 잠시 기다렸다가 새 숫자를 눌러 주세요."},
    {"en",
     {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"},
     "Ask a grown-up",
     "Tap these numbers in order:",
     "Erase",
     "Not quite! Wait a moment, then tap the new numbers."},
    {"pt",
     {"zero", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"},
     "Peça ajuda a um adulto",
     "Toque nestes números, em ordem:",
     "Apagar",
     "Quase! Espere um momento e toque os novos números."},
    {"es",
     {"cero", "uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"},
     "Pide ayuda a un adulto",
     "Toca estos números en orden:",
     "Borrar",
     "¡Casi! Espera un momento y toca los nuevos números."},
}};

// A language without a code, or with one outside the list, gets the English entry. The last return
// only gives the function a result should that entry be removed.
const LanguageWords& WordsFor(LanguageId language) {
  const std::string code = LanguageCode::GetCode(language).value_or(std::string(kFallbackCode));
  for (const LanguageWords& words : kWords)
    if (words.code == code) return words;
  for (const LanguageWords& words : kWords)
    if (words.code == kFallbackCode) return words;
  return kWords.front();
}

std::string_view BuiltInLine(const LanguageWords& words, const std::string& key) {
  if (key == "gate_title") return words.title;
  if (key == "gate_instruction") return words.instruction;
  if (key == "gate_erase") return words.erase;
  if (key == "gate_wait") return words.wait;
  // An empty view marks an unknown key, which Line logs.
  return {};
}

}  // namespace

std::string GateTexts::Line(const std::string& key, LanguageId language) {
  const LanguageWords& words = WordsFor(language);
  // The table is asked with the code of the chosen entry, not the language's own, so a language
  // without an entry is looked up as "en" here too. An empty table text counts as missing.
  if (auto text = TermText::table().Find(key, words.code); text && !text->empty()) return *text;
  const std::string_view builtIn = BuiltInLine(words, key);
  if (builtIn.empty()) {
    engine::Log::Error("GateTexts: the gate has no line \"" + key + "\"");
    return {};
  }
  return std::string(builtIn);
}

std::string GateTexts::Line(const std::string& key) {
  return Line(key, Lumora::Util::LumoLanguageManager::ContentsLanguage());
}

std::string GateTexts::DigitWord(int digit, LanguageId language) {
  // The check has to precede the cast, which would turn -1 into a huge index. Digit 7 in English
  // gives "seven".
  if (digit < 0 || digit > 9) return {};
  return std::string(WordsFor(language).digits[static_cast<std::size_t>(digit)]);
}
