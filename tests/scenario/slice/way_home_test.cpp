// The way into the slicing puzzle and out of each of its scenes, as a child finds them: the
// main menu's sliced pizza opens the puzzle's page with Maru's line, and from every puzzle
// scene the home button leads to the main menu and the back key one step back (the inner
// scenes to the puzzle's page, the page to the main menu), the puzzle's music ending as it
// is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/platform.hpp"
#include "game/slice/sound.hpp"
#include "tests/scenario/slice/slice_fixture.hpp"

namespace {

using engine::SceneManager;

constexpr const char* kMainMusic = "Sounds/bgm/main_bgm";

class WayHomeTest : public slice_tests::SliceTest {
 protected:
  std::vector<std::string> Playing() {
    std::vector<std::string> out;
    for (auto* player : game().audio().Playing()) out.push_back(player->clip()->path);
    return out;
  }
  bool IsPlaying(const std::string& clip) {
    const auto playing = Playing();
    return std::find(playing.begin(), playing.end(), clip) != playing.end();
  }
  // One press and release of the back key, then the frames until the scene has changed.
  void PressBack() {
    const std::string before = SceneManager::activeSceneName();
    game().KeyDown(engine::Key::Escape);
    Step();
    game().KeyUp(engine::Key::Escape);
    Step();
    for (int i = 0; i < 4 * 60 && SceneManager::activeSceneName() == before; ++i) Step();
  }
};

TEST_F(WayHomeTest, TheMainMenusSlicedPizzaOpensThePuzzleWithMarusLine) {
  engine::Platform::SetSystemLanguage(engine::SystemLanguage::Korean);
  Lumora::Util::LumoLanguageManager::SetContentsLanguage(LanguageId::Korean);
  LoadScene("MainScene");
  Step(3);
  ASSERT_TRUE(IsPlaying(kMainMusic));
  const std::size_t before = ClipCount();
  TapObject("sliceBtn");
  Step(3);
  EXPECT_EQ(SceneManager::activeSceneName(), "Menu");
  EXPECT_EQ(Started("Sounds/main/res-ko/slice_puzzle", before), 1);
  EXPECT_TRUE(IsPlaying("Sounds/main/res-ko/slice_puzzle")) << "Maru's line goes on";
  EXPECT_TRUE(IsPlaying(slice_tests::kMusic));
  EXPECT_FALSE(IsPlaying(kMainMusic)) << "one tune at a time";
}

TEST_F(WayHomeTest, EveryPuzzleSceneLeadsHomeByItsButtonAndBackByTheBackKey) {
  struct Case {
    const char* scene;
    const char* back;  // where the back key leads
  };
  const Case cases[] = {{"Menu", "MainScene"},
                        {"Level Select", "Menu"},
                        {"Game", "Menu"},
                        {"Level End", "Menu"},
                        {"Gallery", "Menu"}};
  StoreLevels(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    LoadScene(c.scene);
    Step(3);
    if (std::string(c.scene) == "Menu") {
      ASSERT_TRUE(IsPlaying(slice_tests::kMusic));
    }
    const std::size_t before = ClipCount();
    TapObject("homeBtn");
    Step(3);
    EXPECT_EQ(SceneManager::activeSceneName(), "MainScene");
    EXPECT_EQ(Started(slice_tests::kTap, before), 1);
    EXPECT_EQ(Started(slice_tests::kSlice, before), 0) << "the button's tap cuts nothing";
    EXPECT_FALSE(IsPlaying(slice_tests::kMusic)) << "the puzzle's music ends with it";
    EXPECT_TRUE(IsPlaying(slice_tests::kTap)) << "while the tap is heard to its end";
    StepSeconds(1.7);  // the longest of its effects, the level end's fanfare
    EXPECT_EQ(Sound::Find(), nullptr) << "and then the puzzle's sound goes";

    LoadScene(c.scene);
    Step(3);
    PressBack();
    EXPECT_EQ(SceneManager::activeSceneName(), c.back);
    StepSeconds(1.5);
    EXPECT_EQ(SceneManager::activeSceneName(), c.back) << "one step back per press";
  }
}

}  // namespace
