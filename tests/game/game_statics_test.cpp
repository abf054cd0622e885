#include "game/game_statics.hpp"

#include <gtest/gtest.h>

#include "game/kitchen/cutting_manager.hpp"
#include "game/kitchen/ending_canvas.hpp"
#include "game/kitchen/kitchen_run.hpp"
#include "game/kitchen/mix_trigger.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "game/kitchen/topping_jelly_color_controller.hpp"

namespace {

// Every field through the names the game uses, each away from its default.
void PlayAWholeRun() {
  PizzaSceneManager::curStep() = StepType::End;
  PizzaSceneManager::curDough() = DoughType::RainBow;
  CuttingManager::goodBurn() = 1;
  EndingCanvas::endingIdx() = 4;
  JellyColorController::randIdx() = 3;
  MixTrigger::canNextStep() = true;
}

TEST(GameStaticsTest, ANewProcessStartsFromADefaultRun) {
  PlayAWholeRun();
  ASSERT_NE(CurrentKitchenRun(), KitchenRun{});

  GameStatics::ResetForNewProcess();

  EXPECT_EQ(CurrentKitchenRun(), KitchenRun{});
  // The names the game uses read the new state.
  EXPECT_EQ(PizzaSceneManager::curStep(), StepType::Mix);
  EXPECT_EQ(EndingCanvas::endingIdx(), -1);
}

}  // namespace
