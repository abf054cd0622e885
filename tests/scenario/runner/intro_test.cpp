// The runner's start: music, the spoken start line, Maru walking in to his place, the go
// button, and the best score kept from earlier runs.
#include "tests/scenario/runner/runner_fixture.hpp"

namespace runner_test {
namespace {

TEST_F(RunnerTest, IntroSpeaksWalksInAndEndsExactlyAtItsPlaceBeforeTheGoButton) {
  // Counted before the scene loads, because the music starts with it.
  const std::size_t before = ClipCount();
  LoadRunner();
  EXPECT_EQ(TimesStarted("Sounds/bgm/runner_bgm", before), 1);
  const auto clips = ClipsSince(before);
  // The clip must begin with the folder prefix and contain "/lets" further on; the part between is
  // left open, so the test holds for whichever language is in use.
  EXPECT_TRUE(std::any_of(clips.begin(), clips.end(), [](const std::string& c) {
    return c.find("Sounds/run/res-") == 0 && c.find("/lets") != std::string::npos;
  })) << "the start line in the content language";
  EXPECT_TRUE(Controller()->gameStop);

  StepSeconds(4.0);
  EXPECT_FLOAT_EQ(Find("playerObj")->transform().localPosition().x, -14) << "still waiting";
  EXPECT_FALSE(Find("canvasGo")->activeInHierarchy());
  WaitForGoButton();
  // Compared as an exact place: a walk that ran past it by part of a frame's movement would fail
  // here.
  EXPECT_FLOAT_EQ(Find("playerObj")->transform().localPosition().x, GameSceneController::kStartX);
  EXPECT_TRUE(Controller()->gameStop) << "nothing moves before go";

  const std::size_t beforeGo = ClipCount();
  TapObject("goBtn");
  EXPECT_FALSE(Controller()->gameStop);
  EXPECT_FALSE(Find("canvasGo")->activeInHierarchy());
  EXPECT_EQ(TimesStarted("Sounds/run/go", beforeGo), 1);
  EXPECT_TRUE(ProblemsLogged().empty());
}

TEST_F(RunnerTest, TheBestScoreShowsAsAWholeNumberFromTheStart) {
  // Saved before the load, which reads it once into oldMaxScore; the label must show "120" with no
  // decimals although the value is a float.
  GameData::SaveGameMaxScore(120);
  LoadRunner();
  EXPECT_EQ(TextOf("maxScore"), "120");
  EXPECT_FLOAT_EQ(Controller()->oldMaxScore, 120);
}

TEST_F(RunnerTest, ScoreIsTheDistanceAndTheBestTrailsByOneUpdateOnAFreshInstall) {
  StartRun();
  StopFlyers();
  EXPECT_EQ(TextOf("maxScore"), "0");
  const std::size_t before = ClipCount();
  StepSeconds(1.0);
  EXPECT_EQ(Shown("curScore"), 5) << "five units a second at the start";
  // In the frame the score goes up, the best still shows the score before it.
  const std::int64_t score = Shown("curScore");
  while (Shown("curScore") == score) Step();
  // With 5 on the label before, this is the frame that shows 6 while the best still reads 5; one
  // more Step brings the best to 6.
  EXPECT_EQ(Shown("maxScore"), score);
  EXPECT_EQ(Shown("curScore"), score + 1);
  Step();
  EXPECT_EQ(Shown("maxScore"), score + 1) << "level again at the next update";
  // With no saved best the old one is 0, so the very first point already beats it.
  EXPECT_EQ(TimesStarted("Sounds/run/hit_highScore", before), 1) << "once, at the first point";
  StepSeconds(2.0);
  EXPECT_EQ(TimesStarted("Sounds/run/hit_highScore", before), 1) << "and never again this run";
}

TEST_F(RunnerTest, HomeButtonPlaysTheClickAndGoesBackToTheMenu) {
  LoadRunner();
  const std::size_t before = ClipCount();
  // The final canvas has a homeBtn too, so the tap names the canvas it means.
  TapObject("homeBtn", "Canvas");
  Step();
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainScene");
  EXPECT_EQ(TimesStarted("Sounds/common/btn_click", before), 1);
}

}  // namespace
}  // namespace runner_test
