// The scrolling strip: the distance as the score, tiles recycled one frame after each tile
// width, obstacles drawn one time in three, and the speed ramps.
#include "tests/scenario/runner/runner_fixture.hpp"

namespace runner_test {
namespace {

TEST_F(RunnerTest, ATileIsRecycledTheFrameAfterTheStripPassesATileWidth) {
  StartRun();
  StopFlyers();
  // With his hit box off, Maru can't be hit by obstacles on the tiles, and no hit pause holds up
  // the strip.
  Player()->boxCol->SetEnabled(false);
  GameBGController* strip = Strip();
  engine::GameObject* first = Find("tile_0");
  const float tailX = Find("tile_3")->transform().localPosition().x;
  EXPECT_FLOAT_EQ(tailX, 3 * GameBGController::xFlag);
  while (strip->transform().localPosition().x > -GameBGController::xFlag) {
    ASSERT_EQ(strip->recycleCount(), 0);
    Step();
  }
  EXPECT_EQ(strip->recycleCount(), 0) << "not in the frame it passes";
  EXPECT_TRUE(Find("storeObj")->activeSelf());
  Step();
  EXPECT_EQ(strip->recycleCount(), 1);
  // Tiles move within the strip, not the strip itself: the first goes one width behind the last,
  // from 0 to 4 * xFlag. The list turns with it, so tile_0 is the new tail and tile_1 the new
  // front.
  EXPECT_FLOAT_EQ(first->transform().localPosition().x, tailX + GameBGController::xFlag);
  EXPECT_EQ(strip->tailObj.get(), first);
  EXPECT_EQ(strip->bgObjs.front().get(), Find("tile_1"));
  EXPECT_FALSE(Find("storeObj")->activeSelf()) << "the tap hint goes with the first tile";
}

TEST_F(RunnerTest, RecycledTilesShowTheirObstacleAboutOneTimeInThree) {
  LoadRunner();
  engine::Random::Seed(7);
  GameBGController* strip = Strip();
  int shown = 0;
  constexpr int kDraws = 900;
  for (int i = 0; i < kDraws; ++i) {
    strip->InfiniteMove();
    // InfiniteMove makes the tile it recycled the tail, so the tail's first child is the obstacle
    // just drawn for.
    if (strip->tailObj->GetChild(0)->activeSelf()) ++shown;
  }
  // 300 are expected from 900 draws. The standard deviation is about 14, so 45 allows just over
  // three of them, and the fixed seed makes each run draw the same.
  EXPECT_NEAR(shown, kDraws / 3, 45);
}

TEST_F(RunnerTest, TheSpeedRampsUpWhileUnhurtAndSetsTheRunAnimationOnceAboveTwentyFive) {
  StartRun();
  StopFlyers();
  Player()->boxCol->SetEnabled(false);
  GameBGController* strip = Strip();
  StepSeconds(5.2);
  // 5 at the start, 5 from the first ramp, and about 0.2 from the 0.2 s of the second.
  EXPECT_NEAR(strip->moveSpeed, 10.2f, 0.3f) << "about 5 more over the first 5 seconds";
  while (strip->moveSpeed <= GameBGController::kSpeedAnimationThreshold) Step();
  EXPECT_FLOAT_EQ(Mox()->GetFloat("speed"), 0) << "not before the next check";
  Step();
  const float set = Mox()->GetFloat("speed");
  EXPECT_GT(set, GameBGController::kSpeedAnimationThreshold);
  EXPECT_GT(Mox()->playRate(), 2) << "the run cycle goes faster";
  StepSeconds(3);
  EXPECT_GT(strip->moveSpeed, set + 1);
  EXPECT_FLOAT_EQ(Mox()->GetFloat("speed"), set) << "set once";
  StepSeconds(10);
  EXPECT_GT(strip->moveSpeed, set + 10) << "the ramps go on while the run is unhurt";
}

TEST_F(RunnerTest, AStripPassingSeveralTilesAFrameRecyclesEachOfThem) {
  StartRun();
  StopFlyers();
  Player()->boxCol->SetEnabled(false);
  GameBGController* strip = Strip();
  strip->increaseAmount = 0;  // the ramps keep whatever speed the strip has
  Step();
  Step();
  strip->moveSpeed = GameBGController::xFlag * 60 * 2.5f;  // two and a half tiles a frame
  const int before = strip->recycleCount();
  const float startX = strip->transform().localPosition().x;
  // Twenty frames at 2.5 tiles pass about 50 tiles. Recycling one tile a frame would reach just
  // 20, far outside the 3 allowed for the tiles of a single frame's lag.
  for (int i = 0; i < 20; ++i) Step();
  const float travelled = startX - strip->transform().localPosition().x;
  const int tilesPassed = static_cast<int>(travelled / GameBGController::xFlag);
  EXPECT_NEAR(strip->recycleCount() - before, tilesPassed, 3)
      << "one recycle for every tile that passed";
}

TEST_F(RunnerTest, AfterAHitTheStripScrollsOnButNeitherPlayTimeNorSpeedGrowUntilARecycle) {
  StartRun();
  StopFlyers();
  StepSeconds(6);  // the first ramp is over, the second one under way
  Hit();
  GameBGController* strip = Strip();
  ASSERT_TRUE(Player()->isCollide);
  while (strip->speedUpRoutine.IsRunning()) Step();  // a ramp runs on through the pause
  const float speed = strip->moveSpeed;
  const float playTime = strip->playTime;
  const float x = strip->transform().localPosition().x;
  const int recycles = strip->recycleCount();
  // Another hit during the wait would stop the strip again, so the hit box goes off before the
  // loop.
  Player()->boxCol->SetEnabled(false);
  // Ends at the first recycle or after two seconds. The checks follow Step, so play time and speed
  // must be unchanged in the recycling frame as well.
  for (int i = 0; i < 120 && strip->recycleCount() == recycles; ++i) {
    Step();
    ASSERT_FLOAT_EQ(strip->playTime, playTime);
    ASSERT_FLOAT_EQ(strip->moveSpeed, speed);
  }
  EXPECT_LT(strip->transform().localPosition().x, x) << "still scrolling";
}

TEST_F(RunnerTest, ATileWhoseObstacleSitsOneLevelDownIsReArmedWithoutItsIdle) {
  LoadRunner();
  // The hurdle of the last tile moved one level down, under a holder.
  engine::GameObject* tile = Find("tile_3");
  engine::GameObject* hurdle = Find("hurdle_02");
  engine::GameObject* holder = engine::GameObject::Create("holder", tile);
  hurdle->SetParent(holder);
  // Keeps the holder as the tile's first child, the place where a recycle looks for the obstacle.
  Find("ground", "tile_3")->SetAsLastSibling();
  ASSERT_EQ(tile->GetChild(0), holder);
  ObstacleObj* obstacle = hurdle->GetComponent<ObstacleObj>();
  // Disarmed by hand, so that finding it armed again can only be the work of the recycle.
  obstacle->canCollide = false;
  GameBGController* strip = Strip();
  while (strip->bgObjs.front().get() != tile) strip->InfiniteMove();
  // The loop above stops with this tile at the front but not yet recycled; this call is the one
  // that moves it and re-arms its hurdle.
  strip->InfiniteMove();
  EXPECT_TRUE(obstacle->canCollide);
  EXPECT_EQ(hurdle->GetComponent<engine::Animator>()->TimesTriggered("idle"), 0);
}

}  // namespace
}  // namespace runner_test
