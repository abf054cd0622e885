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
#include "tests/engine/backend/sdl/picture_probe.hpp"
#include "tests/support/content_server.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using Lumora::Util::Patcher::LumoPatcherModule;
using testing_support::Picture;

class TitleScreenshotTest : public testing_support::GameTest,
                            public ::testing::WithParamInterface<const char*> {
 protected:
  TitleScreenshotTest() : server(testing_support::StartContentServer()) {
    options.extra = {"--content-server", server->Url("")};
    options.country = "KR";
    options.language = GetParam();
  }
  void SetUp() override {
    LumoPatcherModule::ResetForNewProcess();
    Lumora::Util::EngineEditor::LumoSettingAppInfomation::ResetForNewProcess();
    GameTest::SetUp();
  }
  void TearDown() override {
    GameTest::TearDown();
    LumoPatcherModule::ResetForNewProcess();
    Lumora::Util::EngineEditor::LumoSettingAppInfomation::ResetForNewProcess();
    engine::Platform::SetCountryCode("US");
    engine::Platform::SetSystemLanguage(engine::SystemLanguage::English);
  }

  Picture Shoot(const std::string& name) {
    const auto folder = std::filesystem::path(MARULO_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    const auto file = folder / (name + ".png");
    std::string error;
    engine::FrameRenderer* renderer = engine::FrameRenderer::Current();
    EXPECT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer && renderer->Screenshot(file, &error)) << error;
    auto picture = Picture::Load(file);
    EXPECT_TRUE(picture) << "cannot read back " << file;
    return picture ? *picture : Picture{};
  }

  // Hiding the object changes the picture inside its rectangle, and only there.
  void ExpectDrawnInItsPlace(const Picture& shown, const std::string& name,
                             const std::string& shotName) {
    engine::GameObject* object = Find(name);
    ASSERT_NE(object, nullptr) << name;
    const auto rect = engine::ScreenRectOf(*object);
    ASSERT_TRUE(rect);
    object->SetActive(false);
    const Picture hidden = Shoot(shotName + "-without-" + name);
    object->SetActive(true);
    std::size_t inside = 0, outside = 0;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
        if (shown.At(fx, fy).Near(hidden.At(fx, fy), 8)) continue;
        const float top = static_cast<float>(shown.height()) - fy;
        const bool within = fx >= rect->x - 2 && fx <= rect->x + rect->width + 2 &&
                            top >= rect->y - 2 && top <= rect->y + rect->height + 2;
        ++(within ? inside : outside);
      }
    }
    EXPECT_GT(inside, static_cast<std::size_t>(rect->width * rect->height / 4))
        << name << " barely shows";
    EXPECT_EQ(outside, 0u) << name << " is drawn outside its rectangle";
  }

  std::unique_ptr<testing_support::ContentServer> server;
};

TEST_P(TitleScreenshotTest, TitleThenPermissionNotice) {
  const std::string language = GetParam();
  LoadScene("TitleScene");
  Step(2);
  const Picture title = Shoot("TitleScene-" + language);
  EXPECT_EQ(title.width(), 1560);
  EXPECT_GT(title.DistinctColours(), 100u);
  ExpectDrawnInItsPlace(title, "titleImg", "TitleScene-" + language);

  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!LumoPatcherModule::IsPatchDone() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Step();
  }
  ASSERT_TRUE(LumoPatcherModule::IsPatchDone());
  auto voice =
      engine::Resources::Load<engine::AudioClip>("Sounds/popup/res-" + language + "/00.apptitle");
  ASSERT_TRUE(voice);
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
  Lumora::Util::LumoNativePopupController::ShowPermissionNotice();
  Step();
  ASSERT_NE(Find("PermissionCanvas"), nullptr);
  const Picture notice = Shoot("PermissionNotice-all-rows-" + language);
  ExpectDrawnInItsPlace(notice, "button", "PermissionNotice-all-rows-" + language);
  // The lowest row still lies above the confirm button.
  const auto lowest = engine::ScreenRectOf(*Find("lumopermission_write_external"));
  const auto confirm = engine::ScreenRectOf(*Find("button", "PermissionCanvas"));
  ASSERT_TRUE(lowest && confirm);
  EXPECT_LE(lowest->y + lowest->height, confirm->y);
}

INSTANTIATE_TEST_SUITE_P(Languages, TitleScreenshotTest, ::testing::Values("ko", "en"));

}  // namespace
