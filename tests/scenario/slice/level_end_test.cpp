// "Level End" by the accuracy a level ended with: the title, the stars shown and stored,
// the next level opened by three stars, the way on, and a replay of a level whose next
// one is already open keeping three stars.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "game/slice/storage.hpp"
#include "tests/scenario/slice/slice_fixture.hpp"

namespace {

class LevelEndTest : public slice_tests::SliceTest {
 protected:
  void Finish(std::int32_t level, float accuracy) {
    Globals::CURRENT_LEVEL() = level;
    Globals::LEVEL_ACCURACY() = accuracy;
    LoadScene("Level End");
    Step(2);
  }
  std::string Text(const char* name) { return Find(name)->GetComponent<engine::Text>()->text; }
  std::string StarsPicture() {
    const auto& sprite = Find("stars")->GetComponent<engine::Image>()->sprite;
    return sprite ? sprite->path : "";
  }
  bool NextOpen() { return Find("next")->GetComponent<engine::Button>()->interactable(); }
};

TEST_F(LevelEndTest, StarsTitleAndTheWayOnFollowTheAccuracy) {
  struct Case {
    float accuracy;
    bool nextAlreadyOpen;
    const char* title;
    const char* picture;
    std::int32_t stored;
    std::int32_t nextStored;
    bool nextOpen;
    const char* accuracyText;
  };
  const Case cases[] = {
      {100, false, "PERFECT!", "Graphics/UI/Stars 3", 3, 0, true, "ACCURACY 100%"},
      {90, false, "PERFECT!", "Graphics/UI/Stars 3", 3, 0, true, "ACCURACY 90%"},
      {89.5f, false, "WELL DONE!", "Graphics/UI/Stars 2", 2, -1, false, "ACCURACY 89.5%"},
      {80, false, "WELL DONE!", "Graphics/UI/Stars 2", 2, -1, false, "ACCURACY 80%"},
      {72.5f, false, "NICE!", "Graphics/UI/Stars 1", 1, -1, false, "ACCURACY 72.5%"},
      // The one star earned before stays: a replay never lowers what is stored.
      {12, false, "TRY AGAIN", "Graphics/UI/Stars 0", 1, -1, false, "ACCURACY 12%"},
      // The next level already open: three stars whatever the accuracy, the title stays.
      {85, true, "WELL DONE!", "Graphics/UI/Stars 3", 3, 0, true, "ACCURACY 85%"},
      {0, true, "TRY AGAIN", "Graphics/UI/Stars 3", 3, 0, true, "ACCURACY 0%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.accuracy);
    StoreLevels(-1);
    engine::Prefs::SetInt("level_7", 1);
    engine::Prefs::SetInt("level_8", c.nextAlreadyOpen ? 0 : -1);
    const std::size_t before = ClipCount();
    Finish(7, c.accuracy);
    EXPECT_EQ(Started(slice_tests::kLevelEnd, before), 1);
    EXPECT_EQ(Text("title"), c.title);
    EXPECT_EQ(Text("accuracy"), c.accuracyText);
    EXPECT_EQ(StarsPicture(), c.picture);
    EXPECT_EQ(Stored("level_7"), c.stored);
    EXPECT_EQ(Stored("level_8"), c.nextStored);
    EXPECT_EQ(NextOpen(), c.nextOpen);
    EXPECT_FLOAT_EQ(Find("next")->GetComponent<engine::Image>()->color.a, c.nextOpen ? 1 : 0.4f);
    EXPECT_TRUE(Find("next")->activeSelf());
    EXPECT_EQ(Find("message")->activeSelf(), !c.nextOpen);
    EXPECT_EQ(Stored("level_9"), -1);
  }
}

TEST_F(LevelEndTest, TheLastLevelHasNoWayOnAndOpensNothing) {
  StoreLevels(0);
  Finish(25, 95);
  EXPECT_FALSE(Find("next")->activeSelf());
  EXPECT_EQ(Text("title"), "PERFECT!");
  EXPECT_EQ(Stored("level_25"), 3);
  EXPECT_FALSE(engine::Prefs::HasKey("level_26"));
  // A poor replay of the last level shows what it earned and keeps the three stars.
  Finish(25, 40);
  EXPECT_EQ(Stored("level_25"), 3);
  EXPECT_EQ(StarsPicture(), "Graphics/UI/Stars 0");
}

TEST_F(LevelEndTest, ButtonsReplayChooseOrGoOnToTheNextLevel) {
  StoreLevels(0);
  Finish(4, 95);
  TapObject("next");
  Step(2);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Game");
  EXPECT_EQ(Globals::CURRENT_LEVEL(), 5);
  EXPECT_EQ(Stored("level"), 5);
  Finish(5, 50);
  TapObject("restartBtn");
  Step(2);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Game");
  EXPECT_EQ(Globals::CURRENT_LEVEL(), 5);
  Finish(5, 50);
  const std::size_t before = ClipCount();
  TapObject("selectBtn");
  Step(2);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Level Select");
  EXPECT_EQ(Started(slice_tests::kTap, before), 1);
}

// The replay that once locked level 2 again: played through the real cutting table at 95 %
// or more, a level keeps its own three stars and the next level's, and the gallery still
// shows the next pizza.
TEST_F(LevelEndTest, AReplayNeverLowersThisLevelOrTheNextOne) {
  StoreLevels(-1);
  engine::Prefs::SetInt("level_1", 3);
  engine::Prefs::SetInt("level_2", 3);
  engine::Prefs::SetInt("level_3", 1);
  ASSERT_GE(PlayDesigned(1), 95);
  EXPECT_EQ(Stored("level_1"), 3);
  EXPECT_EQ(Stored("level_2"), 3) << "the next level keeps its stars";
  EXPECT_EQ(Stored("level_3"), 1);
  LoadScene("Gallery");
  Step(2);
  EXPECT_FALSE(Find("Lock", "Level2")->activeSelf());
  EXPECT_FLOAT_EQ(Find("Image", "Level2")->GetComponent<engine::Image>()->color.a, 1);
}

TEST_F(LevelEndTest, TheCardsButtonsAreCentredForThoseShown) {
  struct Case {
    std::int32_t level;
    std::vector<std::pair<const char*, float>> shown;  // button, x from the card's middle
  };
  const Case cases[] = {
      {7, {{"restartBtn", -170}, {"selectBtn", 0}, {"next", 170}}},
      {25, {{"restartBtn", -85}, {"selectBtn", 85}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    StoreLevels(0);
    Finish(c.level, 95);
    for (const auto& [button, x] : c.shown) {
      EXPECT_TRUE(Find(button)->activeSelf()) << button;
      EXPECT_FLOAT_EQ(Find(button)->GetComponent<engine::RectTransform>()->anchoredPosition().x, x)
          << button;
    }
  }
}

}  // namespace
