/*
 * Moves the kitchen run and the service state away from their defaults through the accessors the
 * game uses, then checks that resets bring back freshly built values. Both tests start from the
 * same helper and compare whole states, so a field is covered only if the helper changes it and
 * the comparison includes it. The state is shared by the whole process, so each test resets
 * everything before it ends and leaves nothing over for the next one.
 */
#include "game/game_statics.hpp"

#include <gtest/gtest.h>

#include "game/kitchen/cutting_manager.hpp"
#include "game/kitchen/ending_canvas.hpp"
#include "game/kitchen/kitchen_run.hpp"
#include "game/kitchen/mix_trigger.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "game/kitchen/topping_jelly_color_controller.hpp"
#include "game/services/app/android/lumo_android_application.hpp"
#include "game/services/app/lumo_setting_app_infomation.hpp"
#include "game/services/patcher/lumo_patch_data_container.hpp"
#include "game/services/patcher/lumo_patcher_module.hpp"
#include "game/services/platform/language.hpp"
#include "game/services/service_state.hpp"

namespace {

using Lumora::Util::CurrentServiceState;
using Lumora::Util::LumoLanguageManager;
using Lumora::Util::ServiceState;
using Lumora::Util::EngineEditor::DeviceType;
using Lumora::Util::EngineEditor::LumoProjectAppSettings;
using Lumora::Util::EngineEditor::LumoSettingAppInfomation;
using Lumora::Util::Patcher::LumoPatchDataContainer;
using Lumora::Util::Patcher::LumoPatcherModule;

// Every field through the names the game uses, each away from its default.
void PlayAWholeRun() {
  PizzaSceneManager::curStep() = StepType::End;
  PizzaSceneManager::curDough() = DoughType::RainBow;
  CuttingManager::goodBurn() = 1;
  EndingCanvas::endingIdx() = 4;
  JellyColorController::randIdx() = 3;
  MixTrigger::canNextStep() = true;

  LumoPatcherModule::strVersionFileText() = "{\"version\":2}";
  LumoPatchDataContainer::joAppInfo() = nlohmann::json::object();
  LumoPatchDataContainer::joCdnListData() = nlohmann::json::object();
  LumoPatchDataContainer::joEventListData() = std::vector<nlohmann::json>{};
  LumoPatchDataContainer::lstDLCInfo() = std::vector<Lumora::Util::Patcher::LumoDLCInfo>(1);
  LumoPatchDataContainer::strAppNotice() = "notice";
  LumoPatchDataContainer::nAppVersion() = 7;
  LumoSettingAppInfomation::Use(LumoProjectAppSettings{});
  LumoSettingAppInfomation::patcherUrl() = "http://127.0.0.1/version";
  CurrentServiceState().settings.deviceType = DeviceType::Tablet;
  Lumora::Util::LumoAndroidApplication::dataPath() = "/data/DLC/gals/";
  Lumora::Util::LumoAndroidApplication::deepLinkURL() = "marulo://open";
  LumoLanguageManager::defaltLanguage() = LanguageId::Korean;
  // The default list holds four languages, so emptying it is the change here; the first test
  // expects the four back after the reset.
  LumoLanguageManager::usableLanguages().clear();
  LumoLanguageManager::contentslLanguage() = LanguageId::Spanish;
  CurrentServiceState().logSender.userDataSetted = true;
  CurrentServiceState().logSender.userData.lang = "ko";
  CurrentServiceState().logSender.posts.dropped = 2;
  CurrentServiceState().logSender.takenEvents.kept.push_back("app_start");
}

TEST(GameStaticsTest, ANewProcessStartsFromDefaultRunAndServiceState) {
  PlayAWholeRun();
  // Shows that the helper really changed both states. Without these two checks the comparisons
  // after the reset could pass even if the reset did nothing.
  ASSERT_NE(CurrentKitchenRun(), KitchenRun{});
  ASSERT_NE(CurrentServiceState(), ServiceState{});

  GameStatics::ResetForNewProcess();

  EXPECT_EQ(CurrentKitchenRun(), KitchenRun{});
  EXPECT_EQ(CurrentServiceState(), ServiceState{});
  // The names the game uses read the new state.
  EXPECT_EQ(PizzaSceneManager::curStep(), StepType::Mix);
  EXPECT_EQ(EndingCanvas::endingIdx(), -1);
  EXPECT_FALSE(LumoPatcherModule::IsPatchDone());
  EXPECT_EQ(LumoLanguageManager::usableLanguages().size(), 4u);
}

TEST(GameStaticsTest, EachServiceResetReplacesOnlyItsOwnState) {
  PlayAWholeRun();
  const KitchenRun run = CurrentKitchenRun();
  // This is a copy, so resetting the live state leaves it alone. Each reset below is mirrored by
  // clearing one section here, and the comparison then fails if the reset missed part of its own
  // section or touched another one.
  ServiceState expected = CurrentServiceState();

  LumoPatcherModule::ResetForNewProcess();
  expected.patcher = {};
  EXPECT_EQ(CurrentServiceState(), expected);
  LumoSettingAppInfomation::ResetForNewProcess();
  expected.settings = {};
  EXPECT_EQ(CurrentServiceState(), expected);
  LumoLanguageManager::ResetForNewProcess();
  expected.language = {};
  EXPECT_EQ(CurrentServiceState(), expected);
  EXPECT_EQ(CurrentKitchenRun(), run);

  // The log sender and the kitchen run still hold the helper's values at this point, because none
  // of the three resets above covers them.
  GameStatics::ResetForNewProcess();
}

}  // namespace
