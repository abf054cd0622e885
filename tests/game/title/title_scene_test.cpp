// The title on a device without a connection but with the version file of an earlier
// launch: the patcher reads the stored copy and the chain goes on. Also a build whose
// title voice is missing still reaches the menu, one second after the patcher.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/scene_manager.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/resources/resources.hpp"
#include "game/services/app/lumo_setting_app_infomation.hpp"
#include "game/services/patcher/lumo_patcher_module.hpp"
#include "tests/support/env/refusing_port.hpp"
#include "tests/support/env/test_paths.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using Lumora::Util::Patcher::LumoPatcherModule;

fs::path GameAssets() { return testing_support::SourceDir() / "assets"; }

// The game's assets as links, leaving out every file named `left`.
void LinkAssetsWithout(const fs::path& from, const fs::path& to, const std::string& left) {
  // Folders are made for real and only files are linked. A link to a whole folder would bring the
  // left-out file back in, and the game's own assets are not touched.
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(from)) {
    const fs::path target = to / entry.path().filename();
    if (entry.is_directory())
      LinkAssetsWithout(entry.path(), target, left);
    else if (entry.path().filename() != left)
      fs::create_symlink(entry.path(), target);
  }
}

class OfflineTitleTest : public testing_support::GameTest,
                         public ::testing::WithParamInterface<bool> {
 protected:
  OfflineTitleTest() {
    options.extra = {"--probe-host", testing_support::OfflineProbeHost()};
    options.language = "en";
    options.country = "US";
    if (!VoiceShipped()) {
      LinkAssetsWithout(GameAssets(), assets.path(), "00.apptitle.wav");
      options.assetsDir = assets.path();
    }
    // What an earlier, connected launch left in the app data folder.
    fs::create_directories(data.path() / "my_app_data");
    fs::copy_file(testing_support::SourceDir() /
                      "tools/content-server/data/version/marulo_pizza_google_phone.json",
                  data.path() / "my_app_data/version_data.json");
  }
  static bool VoiceShipped() { return GetParam(); }
  void TearDown() override {
    GameTest::TearDown();
    engine::Resources::SetRoot(GameAssets());
  }
  bool StepUntilPatched() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!LumoPatcherModule::IsPatchDone()) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Step();
    }
    return true;
  }

  testing_support::TempFolder assets;
};

TEST_P(OfflineTitleTest, StoredVersionFileLetsTheTitleGoOn) {
  LoadScene("TitleScene");
  Step();
  // Clips heard up to here are left out, so only those started while the patcher runs or just
  // after count.
  const std::size_t heardBefore = ClipCount();
  ASSERT_TRUE(StepUntilPatched());
  EXPECT_FALSE(LumoPatcherModule::strVersionFileText().empty());
  const auto heard = ClipsSince(heardBefore);
  double voice = 0;
  if (VoiceShipped()) {
    // An assertion, since the next line reads the first entry.
    ASSERT_EQ(heard, std::vector<std::string>{"Sounds/popup/res-en/00.apptitle"});
    voice = engine::Resources::Load<engine::AudioClip>(heard[0])->length;
  } else {
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(Logged(
        "TitleScene: no title voice at Sounds/popup/00.apptitle; going on after the pause alone."));
  }
  // Checks both sides of the change of scene. Without a voice the title must still be there after
  // 0.9 seconds and the menu after 1.1; with one, both times move later by the voice's length.
  StepSeconds(voice + 1 - 0.1);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "TitleScene");
  StepSeconds(0.2);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainScene");
}

INSTANTIATE_TEST_SUITE_P(Voice, OfflineTitleTest, ::testing::Values(true, false),
                         [](const auto& param) { return param.param ? "Shipped" : "Missing"; });

}  // namespace
