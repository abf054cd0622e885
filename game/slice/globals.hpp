#pragma once
// What the slicing puzzle's scenes hand each other: the level being played, and the
// accuracy of the level just finished on its way from "Game" to "Level End". Both belong to
// the engine run, so a new run starts at level 1 again.
#include <cstdint>

#include "engine/core/run_context.hpp"

struct Globals {
  static constexpr std::int32_t MAX_LEVEL = 25;

  static std::int32_t& CURRENT_LEVEL() { return engine::RunState<State>().currentLevel; }
  static float& LEVEL_ACCURACY() { return engine::RunState<State>().levelAccuracy; }

 private:
  struct State {
    std::int32_t currentLevel = 1;
    float levelAccuracy = 0;
  };
};
