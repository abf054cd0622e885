#pragma once
// What one run of the kitchen carries from step to step and from pizza to pizza: the step
// and dough being made, the baking result, the ending it leads to, the jellybean colour
// cycle and whether the mix is done. The components reach it through their own names
// (PizzaSceneManager::curStep(), EndingCanvas::endingIdx(), ...). It belongs to the engine
// run: a new run starts with every field at its default.
#include <cstdint>

#include "game/kitchen/step_type.hpp"

struct KitchenRun {
  StepType curStep = StepType::Mix;
  DoughType curDough = DoughType::Default;
  // -1 under-baked, 0 well baked, 1 burnt; written by the oven, read by the cutting step.
  std::int32_t goodBurn = 0;
  // Written by the sauce and cutting steps, read by the ending (see EndingCanvas).
  std::int32_t endingIdx = -1;
  // The colour the next jellybean takes; the next pizza goes on where this one ended.
  std::int32_t randIdx = 0;
  // The mix gauge is full; any mixing zone switched off clears it for the next mix.
  bool canNextStep = false;

  bool operator==(const KitchenRun&) const = default;
};

// The kitchen run of the current engine run.
[[nodiscard]] KitchenRun& CurrentKitchenRun();
