// Obstacles meeting Maru through the real trigger contacts: what each kind plays and shows,
// the hit box that a jump switches off, and one hit per obstacle until its tile comes round.
#include "engine/render/sprite_renderer.hpp"
#include "tests/scenario/runner/runner_fixture.hpp"

namespace runner_test {
namespace {

// One row per obstacle: the scene object's name, the clip its contact starts, and the trigger
// Maru's animator must receive.
struct ContactCase {
  const char* obstacle;
  const char* sound;
  const char* bump;
  bool wobbles;  // a hurdle's own "huddle"
};

// RunnerTest is already a test fixture, so the parameter is mixed in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ObstacleKinds : public RunnerTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ObstacleKinds, EachKindPlaysItsSoundAndMaruItsBumpAndCostsAHeart) {
  const ContactCase c = GetParam();
  StartRun();
  StopFlyers();
  // Marks the place in the clip history, so that sounds started before the contact are not
  // counted.
  const std::size_t before = ClipCount();
  Meet(c.obstacle);
  EXPECT_EQ(TimesStarted(c.sound, before), 1);
  EXPECT_EQ(TimesStarted("Sounds/run/remove_heart", before), 1);
  EXPECT_EQ(Mox()->TimesTriggered(c.bump), 1);
  // The other two bumps must stay at zero, so a contact that fires several triggers fails even
  // when the right one is among them.
  for (const char* other : {"bump1", "bump2", "bump3"}) {
    if (std::string(other) != c.bump) {
      EXPECT_EQ(Mox()->TimesTriggered(other), 0) << other;
    }
  }
  auto* own = Find(c.obstacle)->GetComponent<engine::Animator>();
  EXPECT_EQ(own->TimesTriggered("huddle"), c.wobbles ? 1 : 0);
  EXPECT_EQ(Controller()->curObstacleState, 1);
  EXPECT_EQ(Find("heart0")->GetComponent<engine::Image>()->sprite->path, "images/run/heart_off");
  EXPECT_TRUE(Player()->isCollide);
  EXPECT_TRUE(Controller()->gameStop) << "the 1.8 s pause";
  // The two steps straddle the end of the pause: 1.75 s is still inside 1.8 s, and 0.1 s more
  // makes 1.85 s, just past it.
  StepSeconds(1.75);
  EXPECT_TRUE(Controller()->gameStop);
  StepSeconds(0.1);
  EXPECT_FALSE(Controller()->gameStop);
}

// The obstacle's name becomes the end of the test's name, so it has to be unique among the rows
// and hold only letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Runner, ObstacleKinds,
    ::testing::Values(ContactCase{"hurdle_02", "Sounds/run/fail_03", "bump1", true},
                      ContactCase{"hurdle_03", "Sounds/run/fail_02", "bump3", true},
                      ContactCase{"pit", "Sounds/run/fall_01", "bump2", false}),
    [](const auto& kind) { return std::string(kind.param.obstacle); });

// As in play: the strip brings the obstacle to Maru, nothing put in place by hand.
TEST_F(RunnerTest, EveryKindOfObstacleOnTheGroundReachesMaruAsTheStripScrolls) {
  const std::pair<const char*, const char*> kinds[] = {{"pit", "Sounds/run/fall_01"},
                                                       {"hurdle_03", "Sounds/run/fail_02"},
                                                       {"hurdle_02", "Sounds/run/fail_03"}};
  for (const auto& [kind, sound] : kinds) {
    StartRun();
    StopFlyers();
    // With the other two kinds hidden, the first hit can only come from the kind under test,
    // wherever it lies on the strip.
    for (const char* other : {"pit", "hurdle_03", "hurdle_02"}) Find(other)->SetActive(false);
    Find(kind)->SetActive(true);
    const std::size_t before = ClipCount();
    // Stops at the first hit, or after 60 * 25 = 1500 frames, 25 s of play, so an obstacle that
    // never arrives fails the check below instead of looping forever. Each round relies on
    // StartRun bringing curObstacleState back to 0; otherwise no frame would be stepped.
    for (int i = 0; i < 60 * 25 && Controller()->curObstacleState == 0; ++i) Step();
    EXPECT_EQ(Controller()->curObstacleState, 1) << kind;
    const auto clips = ClipsSince(before);
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "Sounds/run/remove_heart"), 1) << kind;
    EXPECT_EQ(std::count(clips.begin(), clips.end(), sound), 1) << kind;
  }
}

TEST_F(RunnerTest, AnObstacleMetDuringAHitPauseReactsButTakesNoHeart) {
  StartRun();
  StopFlyers();
  Meet("hurdle_02");
  Remove("hurdle_02");
  // Half a second is well inside the 1.8 s pause of the first hit. The second hurdle therefore
  // plays its sound and is used up, while the hit count stays at 1 and no heart sound starts.
  StepSeconds(0.5);
  const std::size_t before = ClipCount();
  Meet("hurdle_03");
  EXPECT_EQ(TimesStarted("Sounds/run/fail_02", before), 1) << "it still reacts";
  EXPECT_EQ(TimesStarted("Sounds/run/remove_heart", before), 0);
  EXPECT_EQ(Controller()->curObstacleState, 1);
  EXPECT_FALSE(Obstacle("hurdle_03")->canCollide) << "and is spent";
}

// Alpha is sampled at the contact, after 0.3 s and after 2.5 s in all, by which time the blinking
// must have left the hurdle opaque.
TEST_F(RunnerTest, AHurdleBlinksEightTimesAndEndsVisible) {
  StartRun();
  StopFlyers();
  Meet("hurdle_02");
  auto* renderer = Find("hurdle_02")->GetComponent<engine::SpriteRenderer>();
  EXPECT_FLOAT_EQ(renderer->color.a, 0);
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(renderer->color.a, 1);
  StepSeconds(2.2);
  EXPECT_FLOAT_EQ(renderer->color.a, 1) << "visible at the end";
}

// Measured from the contact: the part is up at once, Maru is still opaque at 0.5 s and hidden at
// 1.1 s, the part is down again by 1.4 s, and Maru is opaque once more at 2.4 s.
TEST_F(RunnerTest, APitSwallowsMaruRaisesItsPartAndBlinksHimAfterASecond) {
  StartRun();
  StopFlyers();
  engine::GameObject* part = Find("tile_1")->GetChild(1);
  Meet("pit");
  EXPECT_FLOAT_EQ(part->transform().localPosition().y, ObstacleObj::kPitPartRaised.y);
  auto* maru = Find("mox")->GetComponent<engine::SpriteRenderer>();
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(maru->color.a, 1) << "not blinking during the first second";
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(maru->color.a, 0);
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(part->transform().localPosition().y, ObstacleObj::kPitPartLowered.y);
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(maru->color.a, 1);
}

// At top speed a tile can come round while its obstacle still blinks; hiding it then must
// not leave an invisible hurdle, an invisible Maru or a raised pit part behind.
TEST_F(RunnerTest, AReactionCutShortByATileRecycleLeavesEverythingVisible) {
  StartRun();
  StopFlyers();
  Meet("hurdle_02");
  auto* hurdle = Find("hurdle_02")->GetComponent<engine::SpriteRenderer>();
  ASSERT_FLOAT_EQ(hurdle->color.a, 0);
  // No frame is stepped between hiding, showing and the check, so the alpha has to be restored by
  // the change of active state itself, not by a routine that resumes later.
  Find("hurdle_02")->SetActive(false);
  Find("hurdle_02")->SetActive(true);
  EXPECT_FLOAT_EQ(hurdle->color.a, 1);
  Remove("hurdle_02");
  // Two seconds outlast the 1.8 s pause of the first hit, so the pit is not met during it.
  StepSeconds(2);

  Meet("pit");
  StepSeconds(1.1);
  auto* maru = Find("mox")->GetComponent<engine::SpriteRenderer>();
  // An assertion, because the restore below means something only if Maru is really hidden when the
  // pit is switched off.
  ASSERT_FLOAT_EQ(maru->color.a, 0);
  Find("pit")->SetActive(false);
  EXPECT_FLOAT_EQ(maru->color.a, 1);
  EXPECT_FLOAT_EQ(Find("tile_1")->GetChild(1)->transform().localPosition().y,
                  ObstacleObj::kPitPartLowered.y);
}

TEST_F(RunnerTest, AnObstacleTouchedWhileTheHitBoxIsOffReportsNothing) {
  StartRun();
  StopFlyers();
  // The tap makes Maru jump, which switches his hit box off; the hurdle meets him 0.2 s later, in
  // the air. The hit count, the sound and the pause are all checked, since each could betray a
  // contact that got through.
  TapSky();
  StepSeconds(0.2);
  const std::size_t before = ClipCount();
  Meet("hurdle_02");
  StepSeconds(0.3);
  EXPECT_EQ(Controller()->curObstacleState, 0);
  EXPECT_EQ(TimesStarted("Sounds/run/fail_03", before), 0);
  EXPECT_FALSE(Controller()->gameStop);
  Remove("hurdle_02");
}

TEST_F(RunnerTest, OneObstacleHitsOnceUntilItsTileIsRecycled) {
  StartRun();
  StopFlyers();
  Meet("hurdle_02");
  StepSeconds(2);
  // Maru stays in its area and jumps: his hit box leaves and enters it again.
  engine::Transform& hurdle = Find("hurdle_02")->transform();
  // Puts the hurdle back under Maru, at his x and its own height, so that coming down from the
  // jump is a fresh entry into its area.
  hurdle.SetPosition({Find("playerObj")->transform().position().x, hurdle.position().y, 0});
  TapSky();
  StepSeconds(1.0);
  EXPECT_EQ(Controller()->curObstacleState, 1) << "a spent obstacle";
  EXPECT_FALSE(Obstacle("hurdle_02")->canCollide);
  // Its tile comes round: armed again, with its "idle" reset.
  GameBGController* strip = Strip();
  while (Strip()->bgObjs.front().get() != Find("tile_3")) strip->InfiniteMove();
  // The loop ends with tile_3 at the front of the strip but not yet moved, so this one call
  // recycles it. That is why exactly one "idle" is expected below.
  strip->InfiniteMove();
  EXPECT_TRUE(Obstacle("hurdle_02")->canCollide);
  EXPECT_FALSE(Player()->isCollide);
  EXPECT_EQ(Find("hurdle_02")->GetComponent<engine::Animator>()->TimesTriggered("idle"), 1);
}

}  // namespace
}  // namespace runner_test
