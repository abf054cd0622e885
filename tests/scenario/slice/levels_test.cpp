// Every level can be won: cutting each of its five pizzas along the four strokes its
// designer meant leaves eight pieces near the target area, for three stars.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/camera.hpp"
#include "engine/scene3d/mesh_renderer.hpp"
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

// The top a pizza's outline needs: a ring's has a crust round its hole of that size, and
// toppings only between the crusts; the others follow their outline.
std::string TopFamily(const PizzaPart& part) {
  const auto hole = std::to_string(static_cast<int>(std::lround(part.hole * 100)));
  switch (part.outline) {
    case PizzaOutline::Circle: return part.hole > 0 ? "ring_" + hole : "round_";
    case PizzaOutline::Square: return part.hole > 0 ? "square_ring_" + hole : "square_";
    case PizzaOutline::Octagon: return part.hole > 0 ? "octagon_ring_" + hole : "octagon_";
    case PizzaOutline::Star: return part.hole > 0 ? "star_ring_" + hole : "star_";
    case PizzaOutline::Flower: return "flower_";
    case PizzaOutline::Rect: return part.aspect >= 4 ? "long_" : "wide_";
  }
  return "";
}

// Every level's pizzas sit in the middle of the board (a pair around it), each wearing a
// top made for its shape.
TEST_P(EveryLevel, ItsPizzasAreCentredAndWearATopMadeForTheirShape) {
  StartLevel(GetParam());
  const PizzaLevel& level = PizzaLevels::Level(GetParam());
  engine::Vec2 middle{};
  for (const PizzaPart& part : level.parts) middle = middle + part.centre;
  middle = middle / static_cast<float>(level.parts.size());
  EXPECT_NEAR(middle.x, 0, 0.01f);
  EXPECT_NEAR(middle.y, 0, 0.01f);
  const std::string folder = "Graphics/Pizza/Textures/";
  for (const PizzaPart& part : level.parts)
    EXPECT_EQ(level.texture.rfind(TopFamily(part), 0), 0u) << level.texture;
  for (const auto& child : Find("container")->children()) {
    const auto* renderer = child->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->material && renderer->material->texture);
    EXPECT_EQ(renderer->material->texture->path, folder + level.texture) << child->name();
  }
}

INSTANTIATE_TEST_SUITE_P(Slice, EveryLevel, ::testing::Range(1, 26));

}  // namespace
