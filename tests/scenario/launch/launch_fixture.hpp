#pragma once
// The launch scene as a child meets it: the intro video by real time, then the terms
// agreement or the title. Helpers to run until something shows, to find the popup's parts,
// and an assets folder whose intro videos a test lays out itself.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "content/scenes.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/selectable.hpp"
#include "game/launch/intro_script.hpp"
#include "game/launch/policy_popup.hpp"
#include "tests/support/env/test_paths.hpp"
#include "tests/support/game_fixture.hpp"

namespace launch_test {

namespace fs = std::filesystem;

inline fs::path GameAssets() { return testing_support::SourceDir() / "assets"; }
inline constexpr const char* kLandscapeVideo = "Intro/Videos/Landscape/res-en/1560x720.mp4";
inline constexpr const char* kPortraitVideo = "Intro/Videos/Portrait/res-en/720x1560.mp4";

// The game's assets, each top-level entry linked, except the intro videos: the folder
// "Intro" starts empty and the test puts in the files it needs.
class AssetsWithOwnIntro {
 public:
  explicit AssetsWithOwnIntro(const fs::path& at) : root_(at / "assets") {
    fs::create_directories(root_ / "Intro");
    for (const auto& entry : fs::directory_iterator(GameAssets()))
      if (entry.path().filename() != "Intro")
        fs::create_symlink(entry.path(), root_ / entry.path().filename());
  }
  [[nodiscard]] const fs::path& root() const { return root_; }

  // A copy of one of the game's own files at `path` under the assets folder.
  void CopyVideo(const std::string& from, const std::string& path) const {
    fs::create_directories((root_ / path).parent_path());
    fs::copy_file(GameAssets() / from, root_ / path);
  }
  void WriteVideo(const std::string& path, const std::string& bytes) const {
    fs::create_directories((root_ / path).parent_path());
    std::ofstream(root_ / path, std::ios::binary) << bytes;
  }

 private:
  fs::path root_;
};

class LaunchTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    deviceLanguage_ = engine::Platform::systemLanguage();
    GameTest::SetUp();
  }
  // The assets folder and the device language are process-wide: later tests get them back.
  void TearDown() override {
    GameTest::TearDown();
    engine::Resources::SetRoot(GameAssets());
    engine::Platform::SetSystemLanguage(deviceLanguage_);
  }

  void Launch() { LoadScene(content::kLaunchScene); }

  // Runs game frames until `done` holds; false after `limit` of wall time. The short pause
  // lets the video's decoding thread keep up about as it would at the real frame rate.
  template <typename Done>
  bool RunUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  static bool InTitle() { return engine::SceneManager::activeSceneName() == "TitleScene"; }
  bool PopupShown() {
    engine::GameObject* popup = Find("PolicyCanvas");
    return popup && popup->activeInHierarchy() && PolicyPopup::Instacne();
  }
  Lumora::Util::IntroScript* Intro() {
    engine::GameObject* o = Find("IntroScript");
    return o ? o->GetComponent<Lumora::Util::IntroScript>() : nullptr;
  }

  static std::string RowPath(const std::string& row, const std::string& child) {
    return "root/checklist/" + row + "/" + child;
  }
  engine::Toggle* Box(const std::string& row) {
    engine::GameObject* o = Find(RowPath(row, "check_btn"), "PolicyCanvas");
    return o ? o->GetComponent<engine::Toggle>() : nullptr;
  }
  engine::Button* Confirm() {
    engine::GameObject* o = Find("root/ok_btn", "PolicyCanvas");
    return o ? o->GetComponent<engine::Button>() : nullptr;
  }
  void TapBox(const std::string& row) { TapObject(RowPath(row, "check_btn"), "PolicyCanvas"); }

  // Warnings and errors, leaving out the network's: the start-up services post their
  // events to a content server that these tests do not run.
  [[nodiscard]] std::vector<engine::LogLine> LaunchProblems() const {
    std::vector<engine::LogLine> out;
    for (auto& line : ProblemsLogged())
      if (!line.text.starts_with("HTTP ")) out.push_back(line);
    return out;
  }

  // The volumes of the players now playing `clip`.
  std::vector<float> VolumesPlaying(const std::string& clip) {
    std::vector<float> out;
    for (auto* player : game().world().FindComponents<engine::AudioSource>())
      if (player->isPlaying() && player->clip() && player->clip()->path == clip)
        out.push_back(player->volume());
    return out;
  }

 private:
  engine::SystemLanguage deviceLanguage_ = engine::SystemLanguage::English;
};

}  // namespace launch_test
