#pragma once
#include <cstdint>
#include <string_view>

// The seven steps of a pizza. The value is also the index of the step's object among the
// children of the step container; child 0 is never switched.
enum class StepType : std::int32_t {
  Dummy = 0,
  Mix = 1,
  Dough = 2,
  Source = 3,
  Topping = 4,
  Oven = 5,
  Reaction = 6,
  End = 7,
};

enum class DoughType : std::int32_t { Default = 0, RainBow = 1 };

[[nodiscard]] std::string_view StepTypeName(StepType step);
[[nodiscard]] std::string_view DoughTypeName(DoughType dough);
