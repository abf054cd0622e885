/*
 * Turns step and dough values into fixed names that live as long as the program.
 */
#include "game/kitchen/step_type.hpp"

#include <array>

std::string_view StepTypeName(StepType step) {
  static constexpr std::array<std::string_view, 8> kNames = {
      "Dummy", "Mix", "Dough", "Source", "Topping", "Oven", "Reaction", "End"};
  // A negative value becomes a huge index here, so the single upper bound check rejects it too.
  const auto i = static_cast<std::size_t>(step);
  return i < kNames.size() ? kNames[i] : std::string_view("Unknown");
}

std::string_view DoughTypeName(DoughType dough) {
  return dough == DoughType::RainBow ? "RainBow" : "Default";
}
