#pragma once
// What the slicing puzzle's scenes hand each other: the level being played, and the
// accuracy of the level just finished on its way from "Game" to "Level End".
#include <cstdint>

struct Globals {
  static inline std::int32_t CURRENT_LEVEL = 1;
  static inline float LEVEL_ACCURACY = 0;
  static constexpr std::int32_t MAX_LEVEL = 25;

  // Back to the values of a fresh start (a test's new process).
  static void Reset() {
    CURRENT_LEVEL = 1;
    LEVEL_ACCURACY = 0;
  }
};
