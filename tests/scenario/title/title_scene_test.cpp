// The title's start-up chain on the real scene, against the real content server: the
// opening event, the wait for the patcher, the spoken title in the device's language, the
// one-second pause and the one-time permission notice of Korean devices.
#include "game/title/title_scene.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/graphic.hpp"
#include "game/services/app/lumo_setting_app_infomation.hpp"
#include "game/services/consent/lumo_native_popup_controller.hpp"
#include "game/services/patcher/lumo_patcher_module.hpp"
#include "game/services/permission/lumo_permission_notice.hpp"
#include "game/services/platform/language.hpp"
#include "game/services/telemetry/lumo_analytics_manager.hpp"
#include "tests/support/content_server.hpp"
#include "tests/support/env/refusing_port.hpp"
#include "tests/support/env/test_paths.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using Lumora::Util::LumoAnalyticsManager;
using Lumora::Util::Patcher::LumoPatcherModule;

class TitleSceneTest : public testing_support::GameTest {
 protected:
  TitleSceneTest() : server(testing_support::StartContentServer()) {
    options.extra = {"--content-server", server->Url("")};
  }
  // The events counted are those of the launch under test alone.
  void SetUp() override {
    LumoAnalyticsManager::ClearRecordedEvents();
    GameTest::SetUp();
  }
  void TearDown() override {
    GameTest::TearDown();
    engine::Platform::SetCountryCode("US");
    engine::Platform::SetSystemLanguage(engine::SystemLanguage::English);
  }
  void Relaunch(const std::string& country, const std::string& language) {
    StopGame();
    LumoAnalyticsManager::ClearRecordedEvents();
    options.country = country;
    options.language = language;
    StartGame();
    engine::Platform::SetCountryCode(country);
    AwaitAnalytics();
  }
  // Each launch checks the analytics client anew; the title's first event is collected
  // once that check has ended.
  static void AwaitAnalytics() {
    ASSERT_TRUE(LumoAnalyticsManager::WaitUntilStarted(std::chrono::seconds(10)));
  }
  // As the game runs on a simulated Android device ("ko_phone": Korean, country KR).
  void RelaunchOnDevice(const std::string& device) {
    StopGame();
    LumoAnalyticsManager::ClearRecordedEvents();
    options.country.clear();
    options.language.clear();
    options.extra = {"--content-server", server->Url(""), "--device", device};
    StartGame();
    AwaitAnalytics();
  }

  int OpenEvents() {
    int n = 0;
    for (const auto& e : LumoAnalyticsManager::RecordedEvents()) {
      if (e.key != TitleScene::kOpenEvent) continue;
      const auto* open = e.Find("appOpen");
      EXPECT_TRUE(open && open->text() == "open");
      ++n;
    }
    return n;
  }
  std::vector<std::string> TitleVoicesHeard() {
    std::vector<std::string> heard;
    for (const auto& clip : ClipsSince(0))
      if (clip.find("00.apptitle") != std::string::npos) heard.push_back(clip);
    return heard;
  }
  // Steps until the patcher is done (its requests take real time); false past the limit.
  bool StepUntilPatched(std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!LumoPatcherModule::IsPatchDone()) {
      if (std::chrono::steady_clock::now() > until) return false;
      EXPECT_TRUE(TitleVoicesHeard().empty()) << "the title spoke before the patcher ended";
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Step();
    }
    return true;
  }
  double VoiceSeconds(const std::string& language) {
    auto clip =
        engine::Resources::Load<engine::AudioClip>("Sounds/popup/res-" + language + "/00.apptitle");
    return clip ? clip->length : -1;
  }
  // From the end of the patcher: the voice, then exactly one second more.
  void ExpectMenuAfterVoiceAndPause(const std::string& language) {
    const double voice = VoiceSeconds(language);
    ASSERT_GT(voice, 0.3);
    StepSeconds(voice + 1 - 0.1);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "TitleScene");
    StepSeconds(0.2);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainScene");
  }

  std::unique_ptr<testing_support::ContentServer> server;
};

TEST_F(TitleSceneTest, ElsewhereTheMenuFollowsThePatcherTheVoiceAndOneSecond) {
  Relaunch("US", "en");
  LoadScene("TitleScene");
  Step();
  EXPECT_EQ(OpenEvents(), 1);
  ASSERT_TRUE(StepUntilPatched());
  EXPECT_EQ(TitleVoicesHeard(), std::vector<std::string>{"Sounds/popup/res-en/00.apptitle"});
  ExpectMenuAfterVoiceAndPause("en");
  EXPECT_FALSE(engine::Prefs::HasKey("permissionNotice"));

  // Every launch reports the opening and goes straight on; the key is never written.
  RelaunchOnDevice("en_phone");
  LoadScene("TitleScene");
  Step();
  EXPECT_EQ(OpenEvents(), 1);
  ASSERT_TRUE(StepUntilPatched());
  ExpectMenuAfterVoiceAndPause("en");
  EXPECT_FALSE(engine::Prefs::HasKey("permissionNotice"));
  EXPECT_EQ(Find("PermissionCanvas"), nullptr);
}

TEST_F(TitleSceneTest, PictureAndVoiceFollowTheSystemLanguageNotTheContentLanguage) {
  struct Case {
    const char* language;
    const char* folder;
  };
  for (const Case c :
       {Case{"ko", "ko"}, Case{"en", "en"}, Case{"pt", "pt"}, Case{"es", "es"}, Case{"fr", "en"}}) {
    SCOPED_TRACE(c.language);
    Relaunch("US", c.language);
    // The child picked English for the game's own texts and voices.
    Lumora::Util::LumoLanguageManager::SetContentsLanguage(engine::SystemLanguage::English);
    LoadScene("TitleScene");
    Step();
    auto* title = Find("titleImg")->GetComponent<engine::Image>();
    ASSERT_TRUE(title->sprite);
    EXPECT_EQ(title->sprite->path, std::string("images/splash/res-") + c.folder + "/img_title");
    ASSERT_TRUE(StepUntilPatched());
    Step();
    EXPECT_EQ(TitleVoicesHeard(), std::vector<std::string>{std::string("Sounds/popup/res-") +
                                                           c.folder + "/00.apptitle"});
  }
}

TEST_F(TitleSceneTest, KoreanFirstStartShowsTheNoticeOnceThenGoesStraightOn) {
  RelaunchOnDevice("ko_phone");
  LoadScene("TitleScene");
  Step();
  ASSERT_TRUE(StepUntilPatched());
  StepSeconds(VoiceSeconds("ko") + 1 + 0.1);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "TitleScene");
  ASSERT_NE(Find("PermissionCanvas"), nullptr);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
  StepSeconds(5);  // the notice waits for the child
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "TitleScene");
  TapObject("button", "PermissionCanvas");
  Step();
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainScene");
  EXPECT_EQ(engine::Prefs::GetInt("permissionNotice"), 1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);

  RelaunchOnDevice("ko_phone");
  LoadScene("TitleScene");
  Step();
  EXPECT_EQ(OpenEvents(), 1);
  ASSERT_TRUE(StepUntilPatched());
  ExpectMenuAfterVoiceAndPause("ko");
  EXPECT_EQ(Find("PermissionCanvas"), nullptr);
}

// Every picture of the notice (heading, titles, rows, button) is found on every device, in
// the device's language: a missing one would be a blank white box with no label.
TEST_F(TitleSceneTest, EveryPictureOfTheNoticeIsFoundOnEveryDevice) {
  const std::vector<std::string> devices = testing_support::DeviceProfileNames();
  ASSERT_FALSE(devices.empty());
  using Lumora::Util::EngineEditor::LumoSettingAppInfomation;
  for (const std::string& device : devices) {
    SCOPED_TRACE(device);
    RelaunchOnDevice(device);
    auto settings = *LumoSettingAppInfomation::Instance();
    settings.RequireCamera = settings.RequireRecord = settings.OptionalWriteExternal = true;
    LumoSettingAppInfomation::Use(settings);
    LoadScene("TitleScene");
    Step();
    // Opened directly: the start-up opens it on Korean devices only.
    ASSERT_NE(Lumora::Util::LumoResourceLoader::Instantiate(
                  Lumora::Util::LumoPermissionNotice::kTemplatePath),
              nullptr);
    Step();
    engine::GameObject* notice = Find("PermissionCanvas");
    ASSERT_NE(notice, nullptr);
    int pictures = 0;
    for (engine::Image* image : notice->GetComponentsInChildren<engine::Image>(true)) {
      const std::string name(image->gameObject().name());
      if (name == "dim" || image->color.a == 0) continue;  // plain colour, or a touch area
      EXPECT_TRUE(image->sprite) << name << " has no picture";
      ++pictures;
    }
    EXPECT_GE(pictures, 9);  // card, heading parts, titles, five rows, button
    EXPECT_TRUE(ProblemsLogged().empty()) << ProblemsLogged().front().text;
  }
}

TEST_F(TitleSceneTest, TheTitleWaitsForAPatcherThatCannotGoOn) {
  // First launch, no connection and no stored version file: the patcher's dialog stays.
  options.extra = {"--content-server", server->Url(""), "--probe-host",
                   testing_support::OfflineProbeHost()};
  Relaunch("US", "en");
  LoadScene("TitleScene");
  Step();
  EXPECT_EQ(OpenEvents(), 1);
  // The name lookup runs in real time while the frames run as fast as they can.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!Lumora::Util::LumoNativePopupController::CurrentDialog() &&
         std::chrono::steady_clock::now() < deadline) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  StepSeconds(10);
  EXPECT_FALSE(LumoPatcherModule::IsPatchDone());
  EXPECT_TRUE(Lumora::Util::LumoNativePopupController::CurrentDialog().has_value());
  EXPECT_TRUE(TitleVoicesHeard().empty());
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "TitleScene");
}

}  // namespace
