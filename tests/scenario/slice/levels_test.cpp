// Every level can be won: cutting each of its five pizzas along the four strokes its
// designer meant leaves eight pieces near the target area, for three stars.
#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "tests/scenario/slice/slice_fixture.hpp"

namespace {

class EveryLevel : public slice_tests::SliceTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevel, CutAlongItsDesignedStrokesEarnsThreeStars) {
  StoreLevels(0);
  const float accuracy = PlayDesigned(GetParam());
  EXPECT_GE(accuracy, 90) << "level " << GetParam();
  EXPECT_EQ(Stored("level_" + std::to_string(GetParam())), 3);
  for (const auto& line : ProblemsLogged()) ADD_FAILURE() << line.text;
}

// A child must see the whole pizza, clear of the counters at the top, and reach every
// designed stroke on the screen.
TEST_P(EveryLevel, ItsPizzasAndStrokesLieOnTheScreenBelowTheCounters) {
  StartLevel(GetParam());
  const engine::Camera* camera = engine::Camera::main();
  const engine::Vec3 origin = Find("container")->transform().position();
  constexpr float kCountersBottom = 720 - 105;
  for (const PizzaPart& part : PizzaLevels::Level(GetParam()).parts)
    for (const engine::Vec2 p : PizzaLevels::Outline(part, false)) {
      const engine::Vec3 screen = camera->WorldToScreenPoint(origin + engine::Vec3(p));
      EXPECT_GT(screen.x, 20);
      EXPECT_LT(screen.x, 1540);
      EXPECT_GT(screen.y, 20);
      EXPECT_LT(screen.y, kCountersBottom);
    }
  for (const auto& stroke : Game::instance()->DesignedScreenStrokes())
    for (const engine::Vec2 end : stroke) {
      EXPECT_GT(end.x, 0);
      EXPECT_LT(end.x, 1560);
      EXPECT_GT(end.y, 0);
      EXPECT_LT(end.y, 720);
    }
}

INSTANTIATE_TEST_SUITE_P(Slice, EveryLevel, ::testing::Range(1, 26));

}  // namespace
