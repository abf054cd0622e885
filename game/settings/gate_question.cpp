/*
 * Makes the gate's digits and their wording; Draw passes its digits through FromDigits, so drawn
 * and given digits meet the same check.
 */
#include "game/settings/gate_question.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "game/settings/gate_texts.hpp"

GateQuestion GateQuestion::Draw() {
  std::vector<int> digits;
  while (static_cast<int>(digits.size()) < kDigitCount) {
    const int digit = engine::Random::Range(0, 10);
    // Draws 3, 3, 7 keep 3 and 7, and drawing goes on until four digits stand. A repeat left in
    // would make FromDigits return an empty question.
    if (!digits.empty() && digits.back() == digit) continue;
    digits.push_back(digit);
  }
  return FromDigits(std::move(digits));
}

GateQuestion GateQuestion::FromDigits(std::vector<int> digits) {
  GateQuestion question;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const bool repeats = i > 0 && digits[i] == digits[i - 1];
    if (digits[i] < 0 || digits[i] > 9 || repeats) {
      engine::Log::Error(
          "GateQuestion: " + std::to_string(digits[i]) + " at place " + std::to_string(i) +
          (repeats ? " repeats the digit before it" : " is not a digit") + "; no question is made");
      // Still without digits here, so the caller can tell by empty().
      return question;
    }
  }
  question.digits_ = std::move(digits);
  return question;
}

std::string GateQuestion::Words(LanguageId language) const {
  std::string out;
  for (const int digit : digits_) {
    if (!out.empty()) out += ", ";
    out += GateTexts::DigitWord(digit, language);
  }
  return out;
}
