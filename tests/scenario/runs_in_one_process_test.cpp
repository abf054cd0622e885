// Two runs of the game in one process, as the tests and the tools make them: what the first
// run left (a kitchen and a puzzle halfway, the device's language, country, the Korean
// permission notice and the marketing question) is gone in the next run, which starts as a
// fresh program would. The second run has a data folder of its own, so only what the
// process kept could carry over.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/scene_manager.hpp"
#include "engine/platform/platform.hpp"
#include "game/kitchen/kitchen_run.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "game/services/consent/lumo_native_popup_controller.hpp"
#include "game/services/patcher/lumo_patcher_module.hpp"
#include "game/services/platform/language.hpp"
#include "game/services/push/push_agree_dialog.hpp"
#include "game/slice/game.hpp"
#include "game/slice/globals.hpp"
#include "tests/support/content_server.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using engine::Platform;
using engine::SystemLanguage;
using Lumora::Util::LumoLanguageManager;
using Lumora::Util::LumoNativePopupController;
using Lumora::Util::Patcher::LumoPatcherModule;

class RunsInOneProcessTest : public testing_support::GameTest {
 protected:
  RunsInOneProcessTest() : server(testing_support::StartContentServer()) {
    options.extra = {"--content-server", server->Url("")};
  }

  // A new run of the program without options but the content server, on an empty folder.
  void Relaunch() {
    StopGame();
    options.extra = {"--content-server", server->Url("")};
    options.dataDir = secondData.path();
    StartGame();
  }

  // Plays the title until it leaves for the menu or shows the permission notice.
  void PlayTheTitle() {
    LoadScene("TitleScene");
    Step();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!LumoPatcherModule::IsPatchDone() && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Step();
    }
    ASSERT_TRUE(LumoPatcherModule::IsPatchDone()) << "the start-up patch did not end";
    for (int frame = 0;
         frame < 60 * 8 && !NoticeShown() && engine::SceneManager::activeSceneName() != "MainScene";
         ++frame)
      Step();
  }
  bool NoticeShown() { return Find("PermissionCanvas") != nullptr; }

  std::unique_ptr<testing_support::ContentServer> server;
  testing_support::TempFolder secondData;
};

class KoreanPhoneThenDesktopTest : public RunsInOneProcessTest {
 protected:
  KoreanPhoneThenDesktopTest() {
    options.extra.insert(options.extra.end(), {"--device", "ko_phone"});
  }
  // A fresh program's language and country, whatever the checks found, so that a failure
  // here is reported here and not by the tests that happen to run next.
  void TearDown() override {
    RunsInOneProcessTest::TearDown();
    Platform::SetCountryCode("US");
    Platform::SetSystemLanguage(SystemLanguage::English);
  }
};

TEST_F(RunsInOneProcessTest, AKitchenAndAPuzzleLeftHalfwayAreNotWhereTheNextRunStarts) {
  LoadScene("PizzaScene");
  Step();
  WalkKitchenTo(StepType::Oven);  // the sauce step has chosen an ending by now
  ASSERT_NE(CurrentKitchenRun(), KitchenRun{});
  Globals::CURRENT_LEVEL() = 7;
  Globals::LEVEL_ACCURACY() = 0.5f;

  Relaunch();
  EXPECT_EQ(CurrentKitchenRun(), KitchenRun{});
  EXPECT_FALSE(PizzaSceneManager::Instance());
  EXPECT_EQ(Globals::CURRENT_LEVEL(), 1);
  EXPECT_EQ(Globals::LEVEL_ACCURACY(), 0);
  // The puzzle opened without a choice plays the first level's first pizza.
  LoadScene("Game");
  Step(2);
  ASSERT_TRUE(Game::instance());
  EXPECT_EQ(Game::instance()->currentPizza, 1);
  EXPECT_EQ(Globals::CURRENT_LEVEL(), 1);
}

TEST_F(KoreanPhoneThenDesktopTest, NoKoreanFactReachesTheNextRun) {
  // The Korean phone's run, as the player meets it.
  EXPECT_EQ(Platform::countryCode(), "KR");
  EXPECT_EQ(Platform::systemLanguage(), SystemLanguage::Korean);
  EXPECT_EQ(LumoLanguageManager::ContentsLanguage(), SystemLanguage::Korean);
  PlayTheTitle();
  ASSERT_TRUE(NoticeShown());
  TapObject("button", "PermissionCanvas");
  Step(3);
  ASSERT_EQ(engine::SceneManager::activeSceneName(), "MainScene");
  EXPECT_TRUE(Lumora::Util::PushAgreeDialog::IsQuestionDue())
      << "the marketing question is due on a Korean phone";

  Relaunch();
  EXPECT_NE(Platform::countryCode(), "KR");
  EXPECT_EQ(Platform::systemLanguage(), SystemLanguage::English);
  EXPECT_EQ(LumoLanguageManager::ContentsLanguage(), SystemLanguage::English);
  PlayTheTitle();
  EXPECT_FALSE(NoticeShown());
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainScene");
  Step(3);
  EXPECT_FALSE(LumoNativePopupController::CurrentDialog().has_value())
      << LumoNativePopupController::CurrentDialogJson();
  EXPECT_FALSE(Lumora::Util::PushAgreeDialog::IsQuestionDue());
}

}  // namespace
