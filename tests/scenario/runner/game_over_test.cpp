// The end of a run: three hearts, the first game-over canvas and its second chance through
// a box, the final canvas, the canvases' countdowns, and the best score kept across launches.
#include "engine/core/log.hpp"
#include "tests/scenario/runner/runner_fixture.hpp"

namespace runner_test {
namespace {

TEST_F(RunnerTest, ThreeHitsThenContinueAHeartBoxAndOneMoreHitEndTheRunForGood) {
  StartRun();
  StopFlyers();
  ReachFirstGameOver();
  // gameStop alone means the run is halted and can still go on; gameEnd is set once no second
  // chance is left.
  EXPECT_TRUE(Controller()->gameStop);
  EXPECT_FALSE(Controller()->gameEnd);
  EXPECT_FALSE(Find("scroeBoardObj")->activeInHierarchy());
  EXPECT_FALSE(Find("LifeObjs")->activeInHierarchy());
  EXPECT_EQ(Find("adsBtn")->GetComponent<engine::Image>()->sprite->path, "images/run/btn_ads");

  TapObject("adsBtn");
  EXPECT_FALSE(Find("replayCanvas")->activeInHierarchy());
  ASSERT_TRUE(Find("boxCanvas")->activeInHierarchy());
  EXPECT_TRUE(Controller()->replayFlag);
  StepSeconds(6);
  EXPECT_TRUE(Find("boxCanvas")->activeInHierarchy()) << "no time limit on the boxes";
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "GameScene");

  const std::size_t before = ClipCount();
  TapObject("box1/boxBtn");
  // Seeded after the tap and just before frames are stepped, because the box's result is drawn
  // while it opens. SeedFor(1) gives the heart and SeedFor(0) the empty box.
  engine::Random::Seed(SeedFor(1));
  EXPECT_EQ(TimesStarted("Sounds/run/boxOpen", before), 1);
  TapObject("box0/boxBtn");
  EXPECT_EQ(TimesStarted("Sounds/run/boxOpen", before), 1) << "the other boxes are locked";
  // Just over the second that the box takes to open. Its result then stays on show for about two
  // more before the canvas changes.
  StepSeconds(1.05);
  EXPECT_EQ(Find("box1/boxBtn")->GetComponent<engine::Image>()->sprite->path,
            "images/run/box_heart");
  EXPECT_EQ(TimesStarted("Sounds/run/getHeart", before), 1);
  EXPECT_EQ(Find("box1")->GetComponent<engine::Animator>()->TimesTriggered("glow"), 1);
  StepSeconds(2);
  EXPECT_FALSE(Find("boxCanvas")->activeInHierarchy());
  ASSERT_TRUE(Find("restartCountCanvas")->activeInHierarchy());
  std::vector<std::string> counted;
  // Notes each label once however many frames it stays up, so 60 frames of "3" add one entry. The
  // limit of 185 frames, three seconds and a little, keeps a countdown that never closes from
  // hanging the test.
  for (int i = 0; i < 3 * 60 + 5 && Find("restartCountCanvas")->activeInHierarchy(); ++i) {
    const std::string shown = TextOf("countText", "restartCountCanvas");
    if (counted.empty() || counted.back() != shown) counted.push_back(shown);
    Step();
  }
  EXPECT_EQ(counted, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_FALSE(Controller()->gameStop);
  // A fresh run has state 0. State 2 goes with a single lit heart, so the heart box gives back one
  // life and the next hit is the last.
  EXPECT_EQ(Controller()->curObstacleState, 2);
  EXPECT_TRUE(Find("LifeObjs")->activeInHierarchy());
  EXPECT_EQ(Find("heart2")->GetComponent<engine::Image>()->sprite->path, "images/run/heart_on");
  EXPECT_EQ(Find("heart1")->GetComponent<engine::Image>()->sprite->path, "images/run/heart_off");

  const std::int64_t distance = Shown("curScore");
  StepSeconds(0.5);
  EXPECT_GT(Shown("curScore"), distance) << "the run goes on from where it stopped";
  Hit();
  EXPECT_TRUE(Controller()->gameEnd);
  EXPECT_TRUE(Find("endingCanvas")->activeInHierarchy());
  EXPECT_FALSE(Find("replayCanvas")->activeInHierarchy()) << "no second chance twice";
}

TEST_F(RunnerTest, TheEmptyBoxEndsTheRunAtOnce) {
  StartRun();
  StopFlyers();
  ReachFirstGameOver();
  TapObject("adsBtn");
  const std::size_t before = ClipCount();
  TapObject("box2/boxBtn");
  engine::Random::Seed(SeedFor(0));
  StepSeconds(1.05);
  EXPECT_EQ(Find("box2/boxBtn")->GetComponent<engine::Image>()->sprite->path,
            "images/run/box_empty");
  EXPECT_EQ(TimesStarted("Sounds/run/noHeart", before), 1);
  // The opened box is shown first; the final canvas comes only with the two seconds stepped next.
  EXPECT_FALSE(Find("endingCanvas")->activeInHierarchy());
  StepSeconds(2);
  EXPECT_TRUE(Logged("꽝이에요"));
  EXPECT_TRUE(Controller()->gameEnd);
  EXPECT_TRUE(Find("endingCanvas")->activeInHierarchy());
  EXPECT_FALSE(Find("boxCanvas")->activeInHierarchy());
}

TEST_F(RunnerTest, ClosingTheBoxesOrTheFirstCanvasEndsTheRun) {
  for (const char* close : {"replayCanvas", "boxCanvas"}) {
    StartRun();
    StopFlyers();
    ReachFirstGameOver();
    // The boxes are reached only through the first canvas, so this round has one more tap. Both
    // canvases have a "closeBtn", hence the canvas name in the tap below.
    if (std::string(close) == "boxCanvas") TapObject("adsBtn");
    TapObject("closeBtn", close);
    EXPECT_FALSE(Find(close)->activeInHierarchy()) << close;
    EXPECT_TRUE(Controller()->gameEnd) << close;
    EXPECT_TRUE(Find("endingCanvas")->activeInHierarchy()) << close;
  }
}

// The box's close button gives up the second chance at any moment, a box already picked
// included: the box's result never comes after the final canvas.
TEST_F(RunnerTest, ClosingTheBoxesAfterPickingOneEndsTheRunOnce) {
  for (const int side : {0, 1}) {
    SCOPED_TRACE(side ? "a heart box" : "an empty box");
    StartRun();
    StopFlyers();
    ReachFirstGameOver();
    TapObject("adsBtn");
    TapObject("box1/boxBtn");
    engine::Random::Seed(SeedFor(side));
    StepSeconds(1.05);  // the box is open
    // Taken after the box has opened, so that only sounds from the closing onwards are counted.
    // Exactly one sad ending means the run did not end a second time.
    const std::size_t before = ClipCount();
    TapObject("closeBtn", "boxCanvas");
    ASSERT_TRUE(Controller()->gameEnd);
    // Long enough for the box's result, due about two seconds after opening, yet short of the five
    // seconds after which the final canvas starts a new run and clears the flags checked below.
    StepSeconds(3.5);  // past the box's own result and its countdown's start
    EXPECT_EQ(TimesStarted("Sounds/run/ending_sad", before), 1);
    EXPECT_FALSE(Find("restartCountCanvas")->activeInHierarchy()) << "no 3-2-1 over the end";
    EXPECT_FALSE(Logged("꽝이에요"));
    EXPECT_TRUE(Controller()->gameEnd);
    EXPECT_TRUE(Controller()->gameStop);
  }
}

TEST_F(RunnerTest, LeftAloneTheFirstCanvasCountsDownFiveSecondsAndStartsANewRun) {
  StartRun();
  StopFlyers();
  ReachFirstGameOver();
  // Both runs live in a scene named "GameScene", so the name cannot tell them apart. This
  // reference turns false when the first run's object is destroyed.
  const engine::Ref<engine::GameObject> firstRun = Find("GameSceneController");
  EXPECT_EQ(TextOf("countText", "replayCanvas"), "5");
  // The label shows "1" during the fifth second. 4.85 seconds fall inside it, and the 0.2 stepped
  // later make 5.05, just past the end.
  StepSeconds(4.85);
  EXPECT_EQ(TextOf("countText", "replayCanvas"), "1");
  EXPECT_TRUE(firstRun) << "still the first run";
  StepSeconds(0.2);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "GameScene");
  EXPECT_FALSE(firstRun) << "a new run: the first one's objects are gone";
  EXPECT_FALSE(Controller()->replayFlag);
  EXPECT_FALSE(Find("endingCanvas")->activeInHierarchy());
  EXPECT_EQ(Controller()->curObstacleState, 0);
}

TEST_F(RunnerTest, ContinueAtOneStopsTheCountdown) {
  StartRun();
  StopFlyers();
  ReachFirstGameOver();
  // Within the countdown's last second. The three seconds after the tap reach 7.5 in all, so a
  // countdown still running would have started a new run, whose replayFlag is false.
  StepSeconds(4.5);
  TapObject("adsBtn");
  StepSeconds(3);
  EXPECT_TRUE(Find("boxCanvas")->activeInHierarchy());
  EXPECT_EQ(Controller(), GameSceneController::Instance());
  EXPECT_TRUE(Controller()->replayFlag) << "the same run";
}

TEST_F(RunnerTest, TheFinalCanvasButtonsAndCountdown) {
  struct Case {
    const char* button;  // nullptr: left alone
    const char* scene;
  };
  for (const Case c : {Case{"homeBtn", "MainScene"}, Case{"replayBtn", "GameScene"},
                       Case{"pizzaBtn", "PizzaScene"}, Case{nullptr, "GameScene"}}) {
    StartRun();
    StopFlyers();
    ReachFirstGameOver();
    TapObject("closeBtn", "replayCanvas");
    ASSERT_TRUE(Controller()->gameEnd);
    // Kept for the two ways that lead back to "GameScene", where the scene's name alone would not
    // show that a new run began.
    const engine::Ref<engine::GameObject> run = Find("GameSceneController");
    if (c.button) {
      StepSeconds(2);
      TapObject(c.button, "endingCanvas");
      Step(2);
    } else {
      // Just past the final canvas's own five-second countdown.
      StepSeconds(5.1);
    }
    EXPECT_EQ(engine::SceneManager::activeSceneName(), c.scene) << (c.button ? c.button : "-");
    if (std::string(c.scene) == "GameScene") {
      EXPECT_FALSE(run) << "a new run";
    }
  }
}

// A best score stored beforehand, the score the run ends on, and whether the rise is big enough
// for the labels to count up instead of jumping.
struct BestCase {
  std::int64_t oldBest;
  std::int64_t score;
  bool counts;
};

class BestScores : public RunnerTest, public ::testing::WithParamInterface<BestCase> {};

TEST_P(BestScores, ANewBestIsCelebratedAndCountedUpWhenItIsBigEnough) {
  const BestCase c = GetParam();
  GameData::SaveGameMaxScore(static_cast<float>(c.oldBest));
  StartRun();
  StopFlyers();
  const std::size_t before = ClipCount();
  // Two hits leave one heart, so the run can be scrolled to the exact score and ended there by the
  // hurdle.
  Hit();
  Hit();
  ScrollTo(c.score);
  Meet("hurdle_02");
  ASSERT_TRUE(Find("replayCanvas")->activeInHierarchy());
  ASSERT_EQ(Shown("curScore"), c.score);
  EXPECT_TRUE(Logged("최고기록 달성"));
  EXPECT_EQ(TimesStarted("Sounds/run/ending_happy", before), 1);
  EXPECT_EQ(Find("mox_replay")->GetComponent<engine::Animator>()->TimesTriggered("happy"), 1);
  // The new best is stored at once, while the label checked next still shows the old one.
  EXPECT_FLOAT_EQ(GameData::GetGameMaxScore(), static_cast<float>(c.score));
  EXPECT_EQ(Shown("curScore_Replay"), c.oldBest) << "the count starts at the old best";

  int frames = 0;
  // Steps at least one frame, then goes on until both labels show the score. The cap of 600
  // frames, ten seconds, turns a count that never arrives into a failure.
  do {
    Step();
    ++frames;
  } while (frames < 600 && (Shown("curScore_Replay") != c.score ||
                            TextOf("maxScore_Replay") != std::to_string(c.score)));
  EXPECT_EQ(TextOf("maxScore_Replay"), std::to_string(c.score));
  EXPECT_EQ(Shown("curScore_Replay"), c.score);
  if (c.counts) {
    EXPECT_GE(frames, 21) << "counted up";
  } else {
    EXPECT_EQ(frames, 1) << "both labels after one frame";
  }
  EXPECT_FLOAT_EQ(Find("maxScore_Replay")->GetComponent<engine::Text>()->color.a, 1);
}

// The values sit on either side of the limit: from 100, a rise of 19 to 119 jumps, and a rise of
// 20 to 120 counts up. 0 to 450 checks that a long count also finishes within the frame cap.
INSTANTIATE_TEST_SUITE_P(Runner, BestScores,
                         ::testing::Values(BestCase{100, 101, false}, BestCase{100, 119, false},
                                           BestCase{100, 120, true}, BestCase{0, 450, true}),
                         [](const auto& best) {
                           // Test names may hold only letters, digits and underscores, and must
                           // differ: "From100To119".
                           return "From" + std::to_string(best.param.oldBest) + "To" +
                                  std::to_string(best.param.score);
                         });

TEST_F(RunnerTest, ARunEndingOnTheBestIsSadAndStoresNothing) {
  GameData::SaveGameMaxScore(60);
  StartRun();
  StopFlyers();
  const std::size_t before = ClipCount();
  // Equal to the stored 60: a best must be beaten, not matched, to be celebrated.
  ReachFirstGameOver(60);
  EXPECT_EQ(TimesStarted("Sounds/run/ending_sad", before), 1);
  EXPECT_EQ(Find("mox_replay")->GetComponent<engine::Animator>()->TimesTriggered("sad"), 1);
  EXPECT_EQ(Find("mox_replay")->GetComponent<engine::Image>()->sprite->path, "images/run/mox_sad");
}

TEST_F(RunnerTest, ClosingAfterANewBestComparesWithTheBestAsItsCountLeftIt) {
  struct Case {
    double waitSeconds;  // on the first canvas before the close button
    bool happy;
  };
  // The score of 80 beats the old best of 10 by enough to count up. Closed after 0.1 seconds, the
  // count is still under way and 80 passes as a new best. After 2.5 seconds the count has reached
  // 80, which no longer beats it, so the reaction is sad.
  for (const Case c : {Case{0.1, true}, Case{2.5, false}}) {
    // Set anew in each round, since the round before leaves 80 stored and the same score would
    // then be no new best.
    GameData::SaveGameMaxScore(10);
    StartRun();
    StopFlyers();
    ReachFirstGameOver(80);
    StepSeconds(c.waitSeconds);
    TapObject("closeBtn", "replayCanvas");
    auto* reaction = Find("mox_ending")->GetComponent<engine::Animator>();
    EXPECT_EQ(reaction->TimesTriggered("happy"), c.happy ? 1 : 0) << c.waitSeconds;
    EXPECT_EQ(reaction->TimesTriggered("sad"), c.happy ? 0 : 1) << c.waitSeconds;
    EXPECT_FLOAT_EQ(GameData::GetGameMaxScore(), 80) << c.waitSeconds;
    if (!c.happy) {
      EXPECT_TRUE(Logged("최고 기록 달성 못함"));
    }
  }
}

TEST_F(RunnerTest, TheBestScoreSurvivesARestart) {
  StartRun();
  StopFlyers();
  ReachFirstGameOver(77);
  TapObject("closeBtn", "replayCanvas");
  // The value must come back from storage in the new launch, and the label must take it up when
  // the runner loads.
  Restart();
  EXPECT_FLOAT_EQ(GameData::GetGameMaxScore(), 77);
  LoadRunner();
  EXPECT_EQ(TextOf("maxScore"), "77");
}

TEST_F(RunnerTest, TheSpawnerStopsAfterTheFinalGameOverAndFlyersThatLeftAreRemoved) {
  StartRun();
  // Maru cannot be hit, so the run lasts.
  Player()->boxCol->SetEnabled(false);
  StepSeconds(20);
  ObstacleSpawner* spawner = Spawner();
  // Even with the longest gap, 5 seconds, 20 seconds leave room for three.
  EXPECT_GE(spawner->spawnedCount(), 3) << "one every 3 to 5 seconds";
  EXPECT_LE(Find("obstacleSpawner")->childCount(), 2u) << "those gone by are removed";
  // Called directly, because a player without a collider cannot lose the run.
  Controller()->DoGameEnd();
  Find("endingCanvas")->SetActive(false);  // so its countdown starts no new run
  const int atEnd = spawner->spawnedCount();
  StepSeconds(12);
  // One spawn already being waited for may still come. Twelve seconds hold at least two of the
  // longest gaps, so a spawner still running would go over this.
  EXPECT_LE(spawner->spawnedCount(), atEnd + 1);
  EXPECT_FALSE(spawner->spawning());
}

}  // namespace
}  // namespace runner_test
