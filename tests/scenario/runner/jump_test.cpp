// Tapping to jump: only the first finger, only as it touches down, only while the run
// plays; and what a jump does to Maru's hit box.
#include "tests/scenario/runner/runner_fixture.hpp"

namespace runner_test {
namespace {

TEST_F(RunnerTest, ATapJumpsWithoutAHitBoxForPointEightSecondsAndTheSoundsAlternate) {
  StartRun();
  StopFlyers();
  StepSeconds(0.5);
  const std::size_t before = ClipCount();
  TapSky();
  EXPECT_EQ(Mox()->TimesTriggered("jump"), 1);
  EXPECT_FALSE(Player()->boxCol->enabled());
  StepSeconds(0.3);
  EXPECT_GT(Find("mox")->transform().localPosition().y, -5.5) << "Maru is up in the air";
  StepSeconds(0.5);
  EXPECT_TRUE(Player()->boxCol->enabled()) << "back after 0.8 s";
  EXPECT_TRUE(Player()->isJump) << "landing: no new jump for 0.3 s";
  StepSeconds(0.35);
  EXPECT_FALSE(Player()->isJump);
  TapSky();
  StepSeconds(1.2);
  TapSky();
  const auto clips = ClipsSince(before);
  std::vector<std::string> jumps;
  for (const auto& c : clips)
    if (c.rfind("Sounds/run/jump", 0) == 0) jumps.push_back(c);
  EXPECT_EQ(jumps,
            (std::vector<std::string>{"Sounds/run/jump1", "Sounds/run/jump2", "Sounds/run/jump1"}));
}

TEST_F(RunnerTest, TapsThatDoNotJump) {
  // During the intro.
  LoadRunner();
  StepSeconds(1);
  TapSky();
  EXPECT_EQ(Mox()->TimesTriggered("jump"), 0) << "during the intro";
  WaitForGoButton();
  TapSky();
  EXPECT_EQ(Mox()->TimesTriggered("jump"), 0) << "before go";
  TapObject("goBtn");
  EXPECT_EQ(Mox()->TimesTriggered("jump"), 0) << "the go button's own tap";
  StopFlyers();

  // While a jump is in progress.
  TapSky();
  StepSeconds(0.5);
  TapSky();
  EXPECT_EQ(Mox()->TimesTriggered("jump"), 1) << "during a jump";
  StepSeconds(1.2);

  // A second finger touching down while the first is held.
  game().Press({kSkyX, kSkyY}, 0);
  Step();
  EXPECT_EQ(Mox()->TimesTriggered("jump"), 2) << "the first finger jumps";
  StepSeconds(1.2);
  game().Press({kSkyX + 100, kSkyY}, 1);
  Step();
  EXPECT_EQ(Mox()->TimesTriggered("jump"), 2) << "a second finger";
  game().Release({kSkyX + 100, kSkyY}, 1);
  Step();
  game().Release({kSkyX, kSkyY}, 0);
  Step();

  // During a hit pause.
  Meet("hurdle_02");
  Remove("hurdle_02");
  ASSERT_TRUE(Controller()->gameStop);
  TapSky();
  EXPECT_EQ(Mox()->TimesTriggered("jump"), 2) << "during a hit pause";
  StepSeconds(2);

  // After the run is over.
  Hit();
  Hit();
  ASSERT_TRUE(Find("replayCanvas")->activeInHierarchy());
  TapSky();
  EXPECT_EQ(Mox()->TimesTriggered("jump"), 2) << "on the game-over canvas";
}

}  // namespace
}  // namespace runner_test
