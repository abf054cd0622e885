// Bodies under gravity and impulses, integrated at the fixed step whatever the frame rate.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "tests/support/engine/engine_fixture.hpp"

namespace {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;

class BodyTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LoadScene(testing_support::kEmptyScene);
    Step();
  }
  Rigidbody2D* Throw(Vec2 impulse, float mass = 1, float gravityScale = 1) {
    GameObject* o = GameObject::Create("thrown");
    auto* body = o->AddComponent<Rigidbody2D>();
    body->mass = mass;
    body->gravityScale = gravityScale;
    body->AddImpulse(impulse);
    return body;
  }
  void RunFor(float seconds, float frame) {
    for (float t = 0; t < seconds - frame / 2; t += frame) game().engine().Step(frame);
  }
};

TEST_F(BodyTest, AThrownBodyFollowsTheSamePathAtThirtyAndAtSixtyFrames) {
  Rigidbody2D* fast = Throw({-20, 3});
  RunFor(1, 1.0f / 60);
  const engine::Vec3 atSixty = fast->transform().position();
  Rigidbody2D* slow = Throw({-20, 3});
  RunFor(1, 1.0f / 30);
  const engine::Vec3 atThirty = slow->transform().position();
  // The first body has flown for two seconds by now; the second for one.
  EXPECT_NEAR(atThirty.x, atSixty.x, 1e-3);
  EXPECT_NEAR(atThirty.y, atSixty.y, 1e-3);
  // About what a thrown stone does: x = vx t, y = vy t - g t^2 / 2.
  EXPECT_NEAR(atSixty.x, -20, 0.05);
  EXPECT_NEAR(atSixty.y, 3 - 9.81 / 2, 0.15);
}

TEST_F(BodyTest, ImpulseDependsOnMassAndOnlyDynamicBodiesFall) {
  Rigidbody2D* heavy = Throw({-20, 0}, 4, 0);
  Rigidbody2D* pinned = Throw({0, 0});
  pinned->bodyType = Rigidbody2D::BodyType::Kinematic;
  RunFor(1, 1.0f / 60);
  EXPECT_NEAR(heavy->velocity.x, -5, 1e-5);
  EXPECT_NEAR(heavy->velocity.y, 0, 1e-5) << "no gravity at scale 0";
  EXPECT_NEAR(heavy->transform().position().x, -5, 1e-3);
  EXPECT_EQ(pinned->transform().position().y, 0);
}

TEST_F(BodyTest, ALongStallIsNotCaughtUpAllAtOnce) {
  Rigidbody2D* body = Throw({10, 0}, 1, 0);
  game().engine().Step(3.0f);
  const float limit =
      10 * engine::Physics2D::fixedDeltaTime() * engine::Physics2D::kMaxStepsPerFrame;
  EXPECT_NEAR(body->transform().position().x, limit, 1e-4);
}

}  // namespace
