// The puzzle's front end on its real scenes: first-run progress, the menu's music and
// sound switches and settings panel, the level list with its locks, and the gallery.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/scene3d/mesh_renderer.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "game/slice/level_select.hpp"
#include "game/slice/sound.hpp"
#include "tests/scenario/slice/slice_fixture.hpp"

namespace {

// These cases share one pattern: open a real scene, tap objects by name, step a few frames, then
// read the stored values, the pictures or the players. Sounds are counted from a mark taken with
// ClipCount() just before the taps of interest.
class SliceMenusTest : public slice_tests::SliceTest {
 protected:
  void OpenMenu() {
    LoadScene("Menu");
    Step(2);
  }
  // Returns the first player on the Sound object that holds this clip, or null when there is no
  // Sound object or no such player. Most callers dereference the result directly, so a missing
  // player would crash the case instead of failing an expectation.
  engine::AudioSource* Player(const char* clip) {
    Sound* sound = Sound::Find();
    if (!sound) return nullptr;
    for (auto* player : sound->gameObject().GetComponents<engine::AudioSource>())
      if (player->clip() && player->clip()->path == clip) return player;
    return nullptr;
  }
  // Reads the mark's own active flag, not its parents', so the switches can be checked without
  // opening the settings panel.
  bool OffMarkShown(const char* button) { return Find("off", button)->activeSelf(); }
  float ImageAlpha(const std::string& entry) {
    return Find("Image", entry)->GetComponent<engine::Image>()->color.a;
  }
  // A missing sprite comes back as an empty path, so the case fails on a comparison rather than on
  // a null pointer.
  std::string Picture(const std::string& child, const std::string& entry) {
    const auto& sprite = Find(child, entry)->GetComponent<engine::Image>()->sprite;
    return sprite ? sprite->path : "";
  }
};

TEST_F(SliceMenusTest, TheFirstRunOpensLevelOneAndALaterRunKeepsWhatWasStored) {
  OpenMenu();
  EXPECT_EQ(Stored("level_1"), 0);
  // A level stored as -1 is locked and 0 is open with no stars yet, so only level 1 can be played
  // at first.
  for (int n = 2; n <= 25; ++n) EXPECT_EQ(Stored("level_" + std::to_string(n)), -1) << n;
  EXPECT_EQ(Stored("level"), 1);
  EXPECT_EQ(Stored("sound"), 1);
  EXPECT_EQ(Stored("music"), 1);
  // Both switches on, the music playing, the pizza in level 1's look.
  EXPECT_FALSE(OffMarkShown("musicButton"));
  EXPECT_FALSE(OffMarkShown("soundButton"));
  ASSERT_NE(Player(slice_tests::kMusic), nullptr);
  EXPECT_TRUE(Player(slice_tests::kMusic)->isPlaying());
  EXPECT_FALSE(Player(slice_tests::kMusic)->mute);
  EXPECT_EQ(Find("start")->GetComponent<engine::MeshRenderer>()->material->path,
            "Graphics/Pizza/Materials/1");

  engine::Prefs::SetInt("level_1", 3);
  engine::Prefs::SetInt("level_2", 2);
  engine::Prefs::SetInt("level", 2);
  engine::Prefs::SetInt("music", 0);
  engine::Prefs::Save();
  Restart();
  OpenMenu();
  EXPECT_EQ(Stored("level_1"), 3);
  EXPECT_EQ(Stored("level_2"), 2);
  // Not set above: this is the -1 that the first opening stored.
  EXPECT_EQ(Stored("level_3"), -1);
  EXPECT_EQ(Stored("music"), 0);
  EXPECT_EQ(Globals::CURRENT_LEVEL(), 2);
  EXPECT_EQ(Find("start")->GetComponent<engine::MeshRenderer>()->material->path,
            "Graphics/Pizza/Materials/2");
}

TEST_F(SliceMenusTest, SwitchesMuteWithoutStoppingAndAreKeptWhenTheMenuOpensAgain) {
  OpenMenu();
  TapObject("settingsBtn");
  Step();
  ASSERT_TRUE(Find("settingsContainer")->activeSelf());
  // Marked after the settings button's tap, so a sound from that button cannot be counted against
  // the switches.
  std::size_t before = ClipCount();
  TapObject("musicButton");
  Step();
  EXPECT_EQ(Started(slice_tests::kTap, before), 0);  // the switches make no tap
  EXPECT_TRUE(OffMarkShown("musicButton"));
  EXPECT_EQ(Stored("music"), 0);
  EXPECT_TRUE(Player(slice_tests::kMusic)->mute);
  // Muted but still playing, which is why switching it on again needs no new start.
  EXPECT_TRUE(Player(slice_tests::kMusic)->isPlaying());

  TapObject("soundButton");
  Step();
  EXPECT_TRUE(OffMarkShown("soundButton"));
  EXPECT_EQ(Stored("sound"), 0);
  for (const char* clip : {slice_tests::kTap, slice_tests::kSlice, slice_tests::kLevelEnd})
    EXPECT_TRUE(Player(clip)->mute) << clip;

  TapObject("galleryBtn");
  Step(2);
  TapObject("backBtn");
  Step(2);
  ASSERT_EQ(engine::SceneManager::activeSceneName(), "Menu");
  EXPECT_TRUE(OffMarkShown("musicButton"));
  EXPECT_TRUE(OffMarkShown("soundButton"));
  EXPECT_TRUE(Player(slice_tests::kMusic)->mute);
  // The one start belongs to the first opening of the menu, so the return from the gallery added
  // none.
  EXPECT_EQ(Started(slice_tests::kMusic), 1) << "coming back does not restart the music";

  TapObject("settingsBtn");
  Step();
  TapObject("musicButton");
  Step();
  EXPECT_FALSE(OffMarkShown("musicButton"));
  EXPECT_EQ(Stored("music"), 1);
  EXPECT_FALSE(Player(slice_tests::kMusic)->mute);
  // The button toggles the panel, so ending closed after two taps also shows that the panel was
  // closed when the menu came back.
  TapObject("settingsBtn");
  Step();
  EXPECT_FALSE(Find("settingsContainer")->activeSelf());
}

TEST_F(SliceMenusTest, ALockedLevelWobblesWithItsSoundAndAnOpenOneStarts) {
  OpenMenu();
  // Written once the menu has stored its first-run values, which leaves level 1 at 0 and level 4
  // at -1 for the pictures below.
  engine::Prefs::SetInt("level_2", 2);
  engine::Prefs::SetInt("level_3", 0);
  TapObject("levelBtn");
  Step(2);
  ASSERT_EQ(engine::SceneManager::activeSceneName(), "Level Select");
  EXPECT_EQ(Picture("Stars", "Level1"), "Graphics/UI/Stars Level 0");
  EXPECT_EQ(Picture("Stars", "Level2"), "Graphics/UI/Stars Level 2");
  EXPECT_EQ(Picture("Stars", "Level4"), "Graphics/UI/Stars Inactive");
  EXPECT_EQ(Picture("Image", "Level4"), "Graphics/Pizza/4");
  EXPECT_FLOAT_EQ(ImageAlpha("Level2"), 1);
  EXPECT_FLOAT_EQ(ImageAlpha("Level4"), 5.0f / 255);
  EXPECT_FALSE(Find("Lock", "Level3")->activeSelf());
  EXPECT_TRUE(Find("Lock", "Level4")->activeSelf());

  std::size_t before = ClipCount();
  TapObject("Next", "Level4");
  // Few enough frames to catch the entry in mid-swing, before it comes to rest.
  Step(6);
  // The locked pizza answers: it swings and makes its soft sound, and nothing opens.
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Level Select");
  EXPECT_EQ(Started(slice_tests::kTap, before), 0);
  EXPECT_EQ(Started(slice_tests::kLocked, before), 1);
  const float swing = Find("Level4")->transform().localEulerAngles().z;
  // A small turn the other way can read as nearly 360, so the nearer of 0 and 360 counts: 350
  // gives min(350, 10) = 10.
  EXPECT_GT(std::min(std::abs(swing), std::abs(swing - 360)), 1) << "the entry is turned";
  EXPECT_EQ(Find("Level3")->transform().localEulerAngles().z, 0) << "only the one tapped";
  StepSeconds(LevelSelect::kWobbleSeconds + 0.1);
  EXPECT_EQ(Find("Level4")->transform().localEulerAngles().z, 0) << "and it comes to rest";
  EXPECT_EQ(Stored("level"), 1);
  EXPECT_EQ(Stored("level_4"), -1);

  TapObject("Next", "Level3");
  Step(2);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Game");
  // The mark predates the locked tap, so this one tap sound is level 3's alone.
  EXPECT_EQ(Started(slice_tests::kTap, before), 1);
  EXPECT_EQ(Globals::CURRENT_LEVEL(), 3);
  EXPECT_EQ(Stored("level"), 3);
}

TEST_F(SliceMenusTest, TheGalleryShowsOnlyThreeStarPizzasAndOffersNoWayOut) {
  OpenMenu();
  engine::Prefs::SetInt("level_1", 3);
  engine::Prefs::SetInt("level_2", 2);
  engine::Prefs::SetInt("level_3", 1);
  TapObject("galleryBtn");
  Step(2);
  ASSERT_EQ(engine::SceneManager::activeSceneName(), "Gallery");
  EXPECT_FLOAT_EQ(ImageAlpha("Level1"), 1);
  EXPECT_FALSE(Find("Lock", "Level1")->activeSelf());
  // Two stars, one star and locked all look the same here, whereas the level list shows a two-star
  // level at full strength.
  for (const char* dimmed : {"Level2", "Level3", "Level4"}) {
    EXPECT_FLOAT_EQ(ImageAlpha(dimmed), 5.0f / 255) << dimmed;
    EXPECT_TRUE(Find("Lock", dimmed)->activeSelf()) << dimmed;
  }
  // A page to look at: no entry carries a button that would lead anywhere.
  for (int n = 1; n <= Globals::MAX_LEVEL; ++n) {
    const std::string entry = "Level" + std::to_string(n);
    // The search takes in the entry's children, so a button nested inside it would be found too.
    EXPECT_TRUE(Find(entry)->GetComponentsInChildren<engine::Button>().empty()) << entry;
  }
}

}  // namespace
