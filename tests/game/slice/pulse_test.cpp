// A decoration's pulse counts frames, not seconds: with the defaults it grows from 1 to 2
// in 50 frames, then swings down to 0.5 and up again in 75 frames each way, and starts
// over each time its object is enabled again.
#include "game/slice/pulse.hpp"

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

class PulseTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LoadScene(testing_support::kEmptyScene);
    Step();
  }
};

TEST_F(PulseTest, GrowsThenSwingsBetweenItsBoundsAFixedStepEachFrame) {
  engine::GameObject* star = engine::GameObject::Create("star");
  auto* pulse = star->AddComponent<Pulse>();
  Step(25);
  EXPECT_NEAR(star->transform().localScale().x, 1.5f, 0.03f);
  Step(25);
  EXPECT_NEAR(pulse->currentRatio, 2, 0.03f);
  Step(75);
  EXPECT_NEAR(pulse->currentRatio, 0.5f, 0.03f);
  Step(75);
  EXPECT_NEAR(pulse->currentRatio, 2, 0.03f);
  EXPECT_EQ(star->transform().localScale(), engine::Vec3::One() * pulse->currentRatio);

  // Switched off it holds still; switched on again it carries on from where it was.
  star->SetActive(false);
  const float held = pulse->currentRatio;
  Step(20);
  EXPECT_EQ(pulse->currentRatio, held);
  star->SetActive(true);
  Step(10);
  EXPECT_NE(pulse->currentRatio, held);
}

}  // namespace
