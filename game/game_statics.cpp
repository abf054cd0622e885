#include "game/game_statics.hpp"

#include "game/kitchen/cutting_manager.hpp"
#include "game/kitchen/ending_canvas.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "game/kitchen/topping_jelly_color_controller.hpp"
#include "game/services/platform/language.hpp"

void GameStatics::ResetForNewProcess() {
  PizzaSceneManager::curStep = StepType::Mix;
  PizzaSceneManager::curDough = DoughType::Default;
  EndingCanvas::endingIdx = -1;
  CuttingManager::goodBurn = 0;
  JellyColorController::randIdx = 0;
  Lumora::Util::LumoLanguageManager::ResetForNewProcess();
}
