// The runner drawn off-screen at 1560 x 720 at the moments a child sees most: kept in
// <build>/screenshots/ to be looked at; each must be a full picture with its main
// element drawn where the game says it is.
#include "tests/scenario/runner/runner_fixture.hpp"
#include "tests/support/screenshots.hpp"

namespace runner_test {
namespace {

using testing_support::Picture;
using testing_support::Shoot;

class RunnerScreens : public RunnerTest {
 protected:
  Picture ShootFull(const std::string& name) {
    Picture p = Shoot(name);
    EXPECT_EQ(p.width(), 1560) << name;
    EXPECT_EQ(p.height(), 720) << name;
    EXPECT_GT(p.DistinctColours(), 50u) << name;
    return p;
  }
};

TEST_F(RunnerScreens, FromTheIntroToANewBest) {
  GameData::SaveGameMaxScore(40);
  LoadRunner();
  StepSeconds(4.4);
  ShootFull("Runner-1-intro");
  WaitForGoButton();
  testing_support::ExpectDrawnInItsPlace(ShootFull("Runner-2-ready"), Find("goBtn"), "goBtn",
                                         "Runner-2-ready");
  TapObject("goBtn");
  Player()->boxCol->SetEnabled(false);
  // Until a bee is well inside the screen.
  for (int i = 0; i < 60 * 8; ++i) {
    Step();
    engine::GameObject* spawner = Find("obstacleSpawner");
    if (spawner->childCount() > 0 && spawner->GetChild(0)->transform().position().x < 14) break;
  }
  ShootFull("Runner-3-play-bee");
  Find("obstacleSpawner")->SetActive(false);
  Player()->boxCol->SetEnabled(true);
  Meet("pit");  // left under him, as in play: a spent pit cannot hit again
  StepSeconds(1.05);
  ShootFull("Runner-4-hit-blink-off");
  StepSeconds(0.3);
  ShootFull("Runner-4-hit-blink-on");
  StepSeconds(0.7);
  Hit("hurdle_03");
  Meet("hurdle_02");
  Remove("hurdle_02");
  ASSERT_TRUE(Find("replayCanvas")->activeInHierarchy());
  StepSeconds(0.6);
  testing_support::ExpectDrawnInItsPlace(ShootFull("Runner-5-first-game-over"), Find("adsBtn"),
                                         "adsBtn", "Runner-5-first-game-over");
  TapObject("adsBtn");
  Step(2);
  ShootFull("Runner-6-boxes");
  TapObject("box1/boxBtn");
  engine::Random::Seed(SeedFor(1));
  StepSeconds(1.5);
  ShootFull("Runner-7-box-heart");
  StepSeconds(1.6);
  ShootFull("Runner-8-countdown");
  StepSeconds(3);
  ScrollTo(95);
  Meet("hurdle_02");
  Remove("hurdle_02");
  StepSeconds(2);
  ShootFull("Runner-9-final-new-best");
  EXPECT_EQ(TextOf("maxScore_GameEnd"), "95");
}

}  // namespace
}  // namespace runner_test
