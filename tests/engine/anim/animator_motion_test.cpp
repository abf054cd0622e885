// Keyframed motion: a trigger plays its state's clip on the object, relative to the pose it
// woke with, a float parameter changes the play rate, and every trigger is recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/game_object.hpp"
#include "tests/support/engine/engine_fixture.hpp"

namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::GameObject;

// Builds the controller that the tests put on one object, with a one-second hop that hands over to
// Idle and a looping run whose rate follows "speed". A test attaches it with SetController, fires
// a trigger, lets time pass with Step or StepSeconds, and then reads the transform and the
// animator. When entered is given, the name of each state entered is appended to it, in order.
AnimatorController Hopper(std::vector<std::string>* entered = nullptr) {
  AnimatorController c;
  c.defaultState = "Idle";
  c.states = {"Idle", "Hop", "Run"};
  c.transitions = {{"*", "hop", "Hop"}, {"*", "run", "Run"}};
  AnimationClip hop;
  // A key holds a time, an offset, a scale and a rotation in degrees. Halfway through, the hop is
  // 2 up, at 1.5 times the size and turned by 30, and at 1 second it is back at no offset.
  hop.keys = {{0, {0, 0}}, {0.5f, {0, 2}, {1.5f, 1.5f}, 30}, {1, {0, 0}}};
  hop.next = "Idle";
  c.clips["Hop"] = hop;
  AnimationClip run;
  run.loop = true;
  run.speedParameter = "speed";
  // The rate is the parameter divided by this, so a speed of 25 plays at 2.5. A speed of 0 leaves
  // the rate at 1 and doesn't stop the clip.
  run.speedReference = 10;
  run.keys = {{0, {0, 0}}, {1, {1, 0}}};
  c.clips["Run"] = run;
  if (entered)
    c.onStateEntered = [entered](GameObject&, std::string_view s) { entered->emplace_back(s); };
  return c;
}

class AnimatorMotionTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LoadScene(testing_support::kEmptyScene);
    Step();
    object = GameObject::Create("hopper");
    // Set before the Animator is added, so (3, 1) is the rest pose that the clip offsets are added
    // to.
    object->transform().SetLocalPosition({3, 1, 0});
    animator = object->AddComponent<engine::Animator>();
  }
  GameObject* object = nullptr;
  engine::Animator* animator = nullptr;
};

TEST_F(AnimatorMotionTest, ATriggerPlaysItsMotionFromTheRestPoseAndHandsBackToTheNextState) {
  std::vector<std::string> entered;
  animator->SetController(Hopper(&entered));
  Step();
  animator->SetTrigger("hop");
  StepSeconds(0.5);
  EXPECT_TRUE(animator->IsInState("Hop"));
  EXPECT_NEAR(object->transform().localPosition().y, 3, 0.05) << "rest 1 + offset 2";
  EXPECT_NEAR(object->transform().localPosition().x, 3, 1e-5);
  EXPECT_NEAR(object->transform().localScale().x, 1.5f, 0.02);
  EXPECT_NEAR(object->transform().localEulerAngles().z, 30, 0.5);
  // This makes 1.1 seconds since the trigger, which is past the end of the one-second hop.
  StepSeconds(0.6);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_FLOAT_EQ(object->transform().localPosition().y, 1) << "back at rest";
  EXPECT_FLOAT_EQ(object->transform().localScale().x, 1);
  // The default state is reported too, so the list starts with Idle before any trigger is set.
  EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "Hop", "Idle"}));
  animator->SetTrigger("hop");
  // The count rises as soon as the trigger is set, with no step in between.
  EXPECT_EQ(animator->TimesTriggered("hop"), 2);
  EXPECT_EQ(animator->TimesTriggered("run"), 0);
}

TEST_F(AnimatorMotionTest, ASpeedParameterChangesThePlayRateOfALoop) {
  animator->SetController(Hopper());
  animator->SetTrigger("run");
  Step();
  EXPECT_FLOAT_EQ(animator->playRate(), 1) << "at its own rate while the value is 0";
  animator->SetFloat("speed", 25);
  EXPECT_FLOAT_EQ(animator->playRate(), 2.5f);
  const double before = animator->clipTime();
  StepSeconds(0.2);
  // 0.2 seconds at a rate of 2.5 move the clip on by 0.5.
  EXPECT_NEAR(animator->clipTime() - before, 0.5, 0.02);
  StepSeconds(0.5);  // past the clip's one second: it loops
  EXPECT_TRUE(animator->IsInState("Run"));
  // The clip's offset runs from 0 to 1 on top of the rest x of 3. A clip that ran on without
  // looping would be at about 1.75 seconds here.
  EXPECT_LT(object->transform().localPosition().x, 4);
  EXPECT_GE(object->transform().localPosition().x, 3);
}

}  // namespace
