// Two runs of the game in one process, as the tests and the tools make them: what the first
// run's device brought (its language, its country, the Korean permission notice and the
// marketing question) is gone in the next run, which starts as a fresh program would. Each
// run has a data folder of its own, so only what the process kept could carry over.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/scene_manager.hpp"
#include "engine/platform/platform.hpp"
#include "game/services/consent/lumo_native_popup_controller.hpp"
#include "game/services/patcher/lumo_patcher_module.hpp"
#include "game/services/platform/language.hpp"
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
    options.extra = {"--content-server", server->Url(""), "--device", "ko_phone"};
  }

  // A new run of the program without options but the content server, on an empty folder.
  void RelaunchAsTheDesktop() {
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

TEST_F(RunsInOneProcessTest, AKoreanPhoneRunLeavesNothingKoreanToTheNextRun) {
  // The Korean phone's run, as the player meets it.
  EXPECT_EQ(Platform::countryCode(), "KR");
  EXPECT_EQ(Platform::systemLanguage(), SystemLanguage::Korean);
  EXPECT_EQ(LumoLanguageManager::ContentsLanguage(), SystemLanguage::Korean);
  PlayTheTitle();
  ASSERT_TRUE(NoticeShown());
  TapObject("button", "PermissionCanvas");
  Step(3);
  ASSERT_EQ(engine::SceneManager::activeSceneName(), "MainScene");
  ASSERT_TRUE(LumoNativePopupController::CurrentDialog().has_value())
      << "the marketing question is asked on a Korean phone";

  RelaunchAsTheDesktop();
  EXPECT_NE(Platform::countryCode(), "KR");
  EXPECT_EQ(Platform::systemLanguage(), SystemLanguage::English);
  EXPECT_EQ(LumoLanguageManager::ContentsLanguage(), SystemLanguage::English);
  PlayTheTitle();
  EXPECT_FALSE(NoticeShown());
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainScene");
  Step(3);
  EXPECT_FALSE(LumoNativePopupController::CurrentDialog().has_value())
      << LumoNativePopupController::CurrentDialogJson();
}

}  // namespace
