// The daily play-time limit as a child meets it: set in the corner, counted from the time
// already played today, the break at the first stopping point after it (a finished
// kitchen step, the menu opening, the album closing; never in the middle of a step),
// still there after a restart the same day, and ended only through the gate: for the
// rest of the day or with a new limit.
#include "game/parents/play_limit.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "game/services/platform/stopping_point.hpp"
#include "game/sound/lumo_sound_manager.hpp"
#include "tests/scenario/parents/parents_fixture.hpp"

namespace {

class PlayLimitTest : public testing_support::ParentsTest {
 protected:
  void TearDown() override {
    PlayLimit::todayOverride().clear();
    ParentsTest::TearDown();
  }
  // Today's play so far, as an earlier run of the same day left it.
  static void PlayedToday(double seconds) {
    engine::Prefs::SetString(PlayLimit::kDayKey, PlayLimit::Today());
    engine::Prefs::SetFloat(PlayLimit::kPlayedKey, static_cast<float>(seconds));
  }
  bool BreakShown() { return BreakCanvas::Existing() != nullptr; }
  bool ClipStartedSince(std::size_t from, const std::string& path) {
    for (const auto& clip : ClipsSince(from))
      if (clip == path) return true;
    return false;
  }
};

TEST_F(PlayLimitTest, TheLimitChosenInTheCornerBringsTheBreakAtTheNextFinishedStep) {
  // Fourteen and a half minutes played today before the parent sets the limit: they count.
  PlayedToday(14.5 * 60);
  Restart();
  OpenCornerIn(LanguageId::English);
  TapObject("limit15");
  Step();
  EXPECT_EQ(engine::Prefs::GetInt(PlayLimit::kLimitKey), 15);
  EXPECT_TRUE(Find("select", "limit15")->activeSelf());
  EXPECT_FALSE(Find("select", "limitOff")->activeSelf());
  EXPECT_GE(PlayLimit::PlayedSecondsToday(), 14.5 * 60);

  // The kitchen runs on past the limit until its step is finished.
  LoadScene("PizzaScene");
  StepSeconds(40);
  EXPECT_GT(PlayLimit::PlayedSecondsToday(), 15 * 60.0);
  EXPECT_FALSE(BreakShown()) << "the break came in the middle of a step";

  const std::size_t clipsBefore = ClipCount();
  PizzaSceneManager::Instance()->DoNextStep();  // the mix is done
  Step();
  ASSERT_TRUE(BreakShown()) << "no break after the first finished step";
  EXPECT_EQ(PizzaSceneManager::curStep(), StepType::Mix) << "the kitchen moved on under the break";
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the kitchen goes on under the break";
  EXPECT_TRUE(ClipStartedSince(clipsBefore, "Sounds/bgm/rest_bgm"));
  Step();
  EXPECT_TRUE(ClipStartedSince(clipsBefore, "Sounds/parents/res-en/break_rest"));
  EXPECT_EQ(Lumora::Util::LumoSoundManager::Instance()->GetNameBGM(), "kitchen_bgm");
  EXPECT_TRUE(Find("maru_asleep")->activeInHierarchy());

  // Taps on the sky do nothing; the back key does not end it either.
  TapScreen(400, 400);
  Step();
  LoadScene("MainScene");
  Step();
  EXPECT_TRUE(BreakShown());
}

TEST_F(PlayLimitTest, TheBreakSurvivesARestartTheSameDayAndEndsOnlyThroughTheGate) {
  engine::Prefs::SetInt(PlayLimit::kLimitKey, 30);
  PlayedToday(31 * 60);
  Restart();
  LoadScene("PizzaScene");
  Step();
  Lumora::Util::StoppingPoint::Reached("runner life");  // the runner's end of a life
  Step();
  ASSERT_TRUE(BreakShown());

  Restart();
  LoadScene("MainScene");
  Step(2);
  ASSERT_TRUE(BreakShown()) << "a restart the same day ended the break";
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);

  // A wrong answer keeps it; the choices show only after a pass.
  TapObject("breakGrownUpsBtn");
  Step();
  EXPECT_FALSE(Find("breakChoices")->activeSelf());
  auto keys = AnswerKeys();
  std::swap(keys[0], keys[1]);
  TapKeys(keys);
  Step();
  EXPECT_TRUE(BreakShown());
  EXPECT_FALSE(Find("breakChoices")->activeSelf());
  TapObject("breakGrownUpsBtn");
  Step();
  PassGate();
  ASSERT_TRUE(Find("breakChoices")->activeInHierarchy());
  TapObject("breakTodayBtn");
  Step(2);
  EXPECT_FALSE(BreakShown());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(Lumora::Util::LumoSoundManager::Instance()->GetNameBGM(), "main_bgm");

  // No more breaks today, however long the play; a new day counts afresh.
  Lumora::Util::StoppingPoint::Reached("kitchen step");
  Step();
  EXPECT_FALSE(BreakShown());
  Restart();
  LoadScene("MainScene");
  Step(2);
  EXPECT_FALSE(BreakShown());
  PlayLimit::todayOverride() = "2999-01-01";
  Step();
  EXPECT_LT(PlayLimit::PlayedSecondsToday(), 1.0);
}

TEST_F(PlayLimitTest, ANewLimitAtTheBreakIsANewAllowanceFromThen) {
  engine::Prefs::SetInt(PlayLimit::kLimitKey, 15);
  PlayedToday(20 * 60);
  Restart();
  LoadScene("MainScene");
  Step();
  Lumora::Util::StoppingPoint::Reached("kitchen step");
  Step();
  ASSERT_TRUE(BreakShown());
  TapObject("breakGrownUpsBtn");
  Step();
  PassGate();
  TapObject("breakLimit30");
  Step(2);
  EXPECT_FALSE(BreakShown());
  EXPECT_EQ(PlayLimit::LimitMinutes(), 30);
  StepSeconds(60);
  Lumora::Util::StoppingPoint::Reached("kitchen step");
  Step();
  EXPECT_FALSE(BreakShown()) << "the new limit counted the time played before it";
}

TEST_F(PlayLimitTest, PastTheLimitTheBreakComesAsTheMenuOpens) {
  engine::Prefs::SetInt(PlayLimit::kLimitKey, 15);
  PlayedToday(16 * 60);
  Restart();
  LoadScene("PizzaScene");
  StepSeconds(2);
  EXPECT_FALSE(BreakShown()) << "the break came in the middle of a step";
  TapObject("homeBtn");
  Step();
  ASSERT_EQ(engine::SceneManager::activeSceneName(), "MainScene");
  ASSERT_TRUE(BreakShown()) << "the menu opened past the limit without a break";
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(Find("bg_night")->activeInHierarchy());
}

TEST_F(PlayLimitTest, TheLimitReachedInTheAlbumBringsTheBreakWhenItCloses) {
  engine::Prefs::SetInt(PlayLimit::kLimitKey, 15);
  PlayedToday(15 * 60 - 5);
  Restart();
  LoadScene("MainScene");
  Step();
  EXPECT_FALSE(BreakShown()) << "under the limit";
  TapObject("albumBtn");
  StepSeconds(10);
  ASSERT_TRUE(Find("PizzaAlbum")->activeSelf());
  EXPECT_FALSE(BreakShown()) << "the album was taken away while the child looked at it";
  TapObject("closeBtn", "PizzaAlbum");
  Step();
  EXPECT_TRUE(BreakShown()) << "the album closed past the limit without a break";
}

TEST_F(PlayLimitTest, NoLimitOrAnUnknownOneNeverBreaks) {
  for (int stored : {0, 45, -3}) {
    SCOPED_TRACE(stored);
    engine::Prefs::SetInt(PlayLimit::kLimitKey, stored);
    PlayedToday(10 * 3600);
    Restart();
    LoadScene("MainScene");
    Step();
    Lumora::Util::StoppingPoint::Reached("kitchen step");
    Step();
    EXPECT_FALSE(BreakShown());
  }
}

}  // namespace
