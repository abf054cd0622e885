// Headless screenshots of the title and of the permission notice over it, in Korean and
// English, written to <build>/screenshots/ for people to look at. The title picture and
// the notice's confirm button must be drawn where the game says they are.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/platform/platform.hpp"
#include "engine/render/frame_renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/screen_rect.hpp"
#include "game/services/app/lumo_setting_app_infomation.hpp"
#include "game/services/consent/lumo_native_popup_controller.hpp"
#include "game/services/patcher/lumo_patcher_module.hpp"
#include "tests/support/content_server.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/screenshots.hpp"

namespace {

using Lumora::Util::Patcher::LumoPatcherModule;
using testing_support::Picture;
using testing_support::Shoot;

// Each test runs once per language code given at the bottom, always with country KR, so the notice
// that the start-up opens on Korean devices is pictured in English as well as in Korean.
class TitleScreenshotTest : public testing_support::GameTest,
                            public ::testing::WithParamInterface<const char*> {
 protected:
  // Googletest builds the fixture before it calls SetUp, so the options set here are in place
  // before any test body runs. The server starts first because its address goes into the
  // arguments.
  TitleScreenshotTest() : server(testing_support::StartContentServer()) {
    options.extra = {"--content-server", server->Url("")};
    options.country = "KR";
    options.language = GetParam();
  }
  void TearDown() override {
    // The game is torn down first, then country and language go back to US and English, so that
    // the KR of these runs does not reach a later test in the same process.
    GameTest::TearDown();
    engine::Platform::SetCountryCode("US");
    engine::Platform::SetSystemLanguage(engine::SystemLanguage::English);
  }

  void ExpectDrawnInItsPlace(const Picture& shown, const std::string& name,
                             const std::string& shotName) {
    testing_support::ExpectDrawnInItsPlace(shown, Find(name), name, shotName);
  }

  // Held by the fixture, so it outlives TearDown: the game has gone before the server it was
  // pointed at.
  std::unique_ptr<testing_support::ContentServer> server;
};

TEST_P(TitleScreenshotTest, TitleThenPermissionNotice) {
  const std::string language = GetParam();
  LoadScene("TitleScene");
  Step(2);
  const Picture title = Shoot("TitleScene-" + language);
  EXPECT_EQ(title.width(), 1560);
  // A blank or one-coloured frame has the right width too; the count of colours tells a drawn
  // title from an empty picture.
  EXPECT_GT(title.DistinctColours(), 100u);
  ExpectDrawnInItsPlace(title, "titleImg", "TitleScene-" + language);

  // The patcher works in real time while frames run as fast as they can, hence the short sleeps.
  // The loop also ends after 20 seconds, and the assertion below then fails the test instead of
  // letting it hang.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!LumoPatcherModule::IsPatchDone() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Step();
  }
  ASSERT_TRUE(LumoPatcherModule::IsPatchDone());
  auto voice =
      engine::Resources::Load<engine::AudioClip>("Sounds/popup/res-" + language + "/00.apptitle");
  ASSERT_TRUE(voice);
  // The voice, the one-second pause and a margin of 0.1 s: a voice of 2 s gives 3.1 s of steps,
  // after which the notice must be up.
  StepSeconds(voice->length + 1.1);
  ASSERT_NE(Find("PermissionCanvas"), nullptr);
  const Picture notice = Shoot("PermissionNotice-" + language);
  ExpectDrawnInItsPlace(notice, "button", "PermissionNotice-" + language);
  ExpectDrawnInItsPlace(notice, "lumopermission_network_state", "PermissionNotice-" + language);
}

TEST_P(TitleScreenshotTest, NoticeWithEveryRowFitsItsCard) {
  const std::string language = GetParam();
  using Lumora::Util::EngineEditor::LumoSettingAppInfomation;
  auto settings = *LumoSettingAppInfomation::Instance();  // with this run's server
  settings.RequireCamera = settings.RequireRecord = true;
  settings.OptionalWriteExternal = true;
  LumoSettingAppInfomation::Use(settings);
  LoadScene("TitleScene");
  Step(2);
  // Opened directly, so this test needs neither the patcher's end nor the title's voice.
  Lumora::Util::LumoNativePopupController::ShowPermissionNotice();
  Step();
  ASSERT_NE(Find("PermissionCanvas"), nullptr);
  const Picture notice = Shoot("PermissionNotice-all-rows-" + language);
  ExpectDrawnInItsPlace(notice, "button", "PermissionNotice-all-rows-" + language);
  // The lowest row still lies above the confirm button.
  const auto lowest = engine::ScreenRectOf(*Find("lumopermission_write_external"));
  const auto confirm = engine::ScreenRectOf(*Find("button", "PermissionCanvas"));
  ASSERT_TRUE(lowest && confirm);
  // Pixels count downwards from the top, so the row's bottom edge must not exceed the button's top
  // edge: a row at 500 with height 40 ends at 540 and passes for a button at 540 or lower down.
  EXPECT_LE(lowest->y + lowest->height, confirm->y);
}

INSTANTIATE_TEST_SUITE_P(Languages, TitleScreenshotTest, ::testing::Values("ko", "en"));

}  // namespace
