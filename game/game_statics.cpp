#include "game/game_statics.hpp"

#include "game/kitchen/cutting_manager.hpp"
#include "game/kitchen/ending_canvas.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "game/kitchen/topping_jelly_color_controller.hpp"
#include "game/services/app/lumo_setting_app_infomation.hpp"
#include "game/services/patcher/lumo_patcher_module.hpp"
#include "game/services/platform/language.hpp"
#include "game/services/telemetry/lumo_analytics_manager.hpp"
#include "game/services/telemetry/lumo_log_sender.hpp"

void GameStatics::ResetForNewProcess() {
  PizzaSceneManager::curStep = StepType::Mix;
  PizzaSceneManager::curDough = DoughType::Default;
  EndingCanvas::endingIdx = -1;
  CuttingManager::goodBurn = 0;
  JellyColorController::randIdx = 0;
  Lumora::Util::LumoLanguageManager::ResetForNewProcess();
  Lumora::Util::EngineEditor::LumoSettingAppInfomation::ResetForNewProcess();
  Lumora::Util::Patcher::LumoPatcherModule::ResetForNewProcess();
  Lumora::Util::LumoLogSender::ResetForNewProcess();
  Lumora::Util::LumoAnalyticsManager::ClearRecordedEvents();
}
