// The gentle runner a grown-up switches on for the youngest: the speed stops growing 13 s
// into a run, no two obstacles reach Maru less than 2 s apart, and every box holds a heart.
// Switched off (as on a new install), the runner keeps growing faster and crowds obstacles.
// Also the runner's spoken lines: the first game-over card and the box popup speak, with
// their captions.
#include "game/runner/gentle_runner.hpp"

#include <map>

#include "engine/prefs/prefs.hpp"
#include "game/services/platform/language.hpp"
#include "game/sound/caption_bar.hpp"
#include "tests/scenario/runner/runner_fixture.hpp"

namespace runner_test {
namespace {

using runner::GentleRunner;

class GentleRunnerTest : public RunnerTest {
 protected:
  // A run in which nothing hits Maru: obstacles pass through him, so the run goes on.
  void StartUntouchableRun(bool gentle) {
    GentleRunner::SetEnabled(gentle);
    StartRun();
    Player()->boxCol->SetEnabled(false);
  }
  // The moments (seconds since the call) at which a shown obstacle, on the ground or
  // flying, passes Maru's place, over `seconds` of play.
  std::vector<double> PassingTimes(double seconds) {
    const float maru = Find("mox")->transform().position().x;
    std::map<const ObstacleObj*, float> lastX;
    std::vector<double> passes;
    const double frame = 1.0 / 60;
    for (double t = 0; t < seconds; t += frame) {
      Step();
      for (ObstacleObj* o : engine::World::Require().FindComponents<ObstacleObj>()) {
        const float x = o->transform().position().x;
        const auto before = lastX.find(o);
        if (before != lastX.end() && before->second > maru && x <= maru &&
            o->gameObject().activeInHierarchy())
          passes.push_back(t);
        lastX[o] = x;
      }
    }
    return passes;
  }
  static double ShortestGap(const std::vector<double>& passes) {
    double shortest = 1e9;
    for (std::size_t i = 1; i < passes.size(); ++i)
      shortest = std::min(shortest, passes[i] - passes[i - 1]);
    return shortest;
  }
};

TEST_F(GentleRunnerTest, TheSpeedStopsGrowingThirteenSecondsIntoTheRunOnlyWhenGentle) {
  for (const bool gentle : {true, false}) {
    SCOPED_TRACE(gentle ? "gentle" : "as always");
    StartUntouchableRun(gentle);
    StepSeconds(GentleRunner::kCapSeconds - 0.5);
    const float before = Strip()->moveSpeed;
    StepSeconds(1.0);
    const float atCap = Strip()->moveSpeed;
    StepSeconds(20);
    EXPECT_GT(atCap, before) << "the speed grew up to the cap";
    if (gentle) {
      EXPECT_TRUE(Strip()->speedCapped());
      EXPECT_FLOAT_EQ(Strip()->moveSpeed, atCap) << "no growth after 13 s";
      EXPECT_NEAR(atCap, 5 + GentleRunner::kCapSeconds, 1.0f);
    } else {
      EXPECT_FALSE(Strip()->speedCapped());
      EXPECT_GT(Strip()->moveSpeed, atCap + 15) << "the speed keeps growing";
    }
  }
}

// A long hit-free run with flyers: the gentle runner never brings two obstacles within 2 s
// (a frame of slack for the crossing's sampling), yet brings plenty; the usual runner, on the
// same seed, soon brings them closer.
TEST_F(GentleRunnerTest, ObstaclesComeAtLeastTwoSecondsApartOnlyWhenGentle) {
  for (const bool gentle : {true, false}) {
    SCOPED_TRACE(gentle ? "gentle" : "as always");
    engine::Random::Seed(7);
    StartUntouchableRun(gentle);
    const auto passes = PassingTimes(60);
    ASSERT_GE(passes.size(), 12u) << "the run brought too few obstacles to tell";
    if (gentle)
      EXPECT_GE(ShortestGap(passes), GentleRunner::kShortestGapSeconds - 1.0 / 30);
    else
      EXPECT_LT(ShortestGap(passes), GentleRunner::kShortestGapSeconds);
  }
}

TEST_F(GentleRunnerTest, EveryBoxHoldsAHeartWhenGentle) {
  for (const int side : {0, 1}) {
    SCOPED_TRACE(side ? "the coin would give a heart" : "the coin would give nothing");
    GentleRunner::SetEnabled(true);
    StartRun();
    StopFlyers();
    ReachFirstGameOver();
    TapObject("adsBtn");
    engine::Random::Seed(SeedFor(side));
    TapObject("box1/boxBtn");
    StepSeconds(1.05);
    EXPECT_EQ(Find("box1/boxBtn")->GetComponent<engine::Image>()->sprite->path,
              "images/run/box_heart");
    StepSeconds(2.1);
    EXPECT_TRUE(Find("restartCountCanvas")->activeInHierarchy()) << "the countdown to go on";
    EXPECT_FALSE(Controller()->gameEnd);
  }
}

// Both lines are heard in the content language as their screens show, captioned.
TEST_F(GentleRunnerTest, TheGameOverCardAndTheBoxPopupSpeakWithCaptions) {
  const struct {
    LanguageId language;
    const char* code;
    const char* oneMoreTry;
    const char* pickBox;
  } cases[] = {
      {LanguageId::English, "en", "One more try?", "Pick a box!"},
      {LanguageId::Korean, "ko", "한 번 더 해 볼까?", "상자를 골라 봐!"},
      {LanguageId::Spanish, "es", "¿Otra vez?", "¡Elige una caja!"},
  };
  Lumora::Util::CaptionBar::SetEnabled(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Lumora::Util::LumoLanguageManager::SetContentsLanguage(c.language);
    StartRun();
    StopFlyers();
    const std::size_t beforeCard = ClipCount();
    ReachFirstGameOver();
    const std::string dir = std::string("Sounds/run/res-") + c.code + "/";
    EXPECT_EQ(TimesStarted(dir + "one_more_try", beforeCard), 1);
    EXPECT_EQ(TextOf("caption"), c.oneMoreTry);
    const std::size_t beforeBoxes = ClipCount();
    TapObject("adsBtn");
    Step();
    EXPECT_EQ(TimesStarted(dir + "pick_box", beforeBoxes), 1);
    EXPECT_EQ(TextOf("caption"), c.pickBox);
  }
  EXPECT_TRUE(ProblemsLogged().empty());
}

}  // namespace
}  // namespace runner_test
