/*
 * Converts between scores and the text of their labels, which is where the numbers are kept.
 */
#include "game/runner/score_label.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.hpp"

namespace runner {

std::int64_t ShownScore(const engine::Ref<engine::Text>& label) {
  const engine::Text* text = label.get();
  if (!text) {
    engine::Log::Warning("runner: a score label is missing; its score reads as 0");
    return 0;
  }
  const std::string& shown = text->text;
  if (shown.empty()) return 0;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), value);
  // The whole text must be used up: "120" reads as 120, while "12a" stops at the letter and "+5"
  // at the sign. A number too large for 64 bits fails too.
  if (error != std::errc() || end != shown.data() + shown.size()) {
    engine::Log::Warning("runner: the score label \"" + text->gameObject().name() + "\" shows \"" +
                         shown + "\", not a whole number; it reads as 0");
    return 0;
  }
  return value;
}

void ShowScore(const engine::Ref<engine::Text>& label, double score) {
  engine::Text* text = label.get();
  if (!text) return;
  // Half the 64-bit maximum becomes 2^62 as a double, which still fits the cast below; the full
  // maximum would round up to 2^63 and not fit.
  constexpr double kLimit = static_cast<double>(std::numeric_limits<std::int64_t>::max() / 2);
  const double whole = std::isfinite(score) ? std::trunc(std::clamp(score, -kLimit, kLimit)) : 0;
  text->text = std::to_string(static_cast<std::int64_t>(whole));
}

void CopyScore(const engine::Ref<engine::Text>& from, const engine::Ref<engine::Text>& to) {
  const engine::Text* source = from.get();
  engine::Text* target = to.get();
  if (source && target) target->text = source->text;
}

}  // namespace runner
