// Cutting pizzas in "Game" with the real pointer: pieces stay with the pizza they came
// from, the fourth cut sends every piece away scored, a tap cuts straight across, strokes
// in the pause cut nothing, and the points follow the pieces' areas.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.hpp"
#include "engine/scene3d/mesh_renderer.hpp"
#include "engine/scene3d/rigidbody.hpp"
#include "game/slice/is_pizza.hpp"
#include "game/slice/mouse_slice.hpp"
#include "game/slice/piece_score.hpp"
#include "tests/scenario/slice/slice_fixture.hpp"

namespace {

using engine::GameObject;

class SliceCuttingTest : public slice_tests::SliceTest {
 protected:
  void SetUp() override {
    SliceTest::SetUp();
    StoreLevels(0);
    StartLevel(1);
  }
  GameObject* Container() { return Find("container"); }
  std::size_t Pieces() { return Container()->childCount(); }
  engine::Vec2 PizzaCentre() {
    const engine::Camera* camera = engine::Camera::main();
    return camera->WorldToScreenPoint(Container()->transform().position()).xy();
  }
};

TEST_F(SliceCuttingTest, CopiesStayWithThePizzaAndEveryPieceIsScoredAndCleared) {
  const auto strokes = Game::instance()->DesignedScreenStrokes();
  Stroke(strokes[0][0], strokes[0][1]);
  ASSERT_EQ(Pieces(), 2u);
  GameObject* first = Container()->GetChild(0);
  GameObject* copy = Container()->GetChild(1);
  EXPECT_TRUE(copy->GetComponent<IsPizza>());
  EXPECT_TRUE(copy->CompareTag(MouseSlice::kSliceableTag));
  // Pushed apart across the cut, level with each other, no piece left at the top.
  EXPECT_NEAR(first->transform().position().x, copy->transform().position().x, 1e-4);
  EXPECT_NEAR(std::abs(first->transform().position().y - copy->transform().position().y),
              2 * PizzaLevels::kSeparation, 1e-3);
  EXPECT_TRUE(engine::World::Require().FindAllWithTag(MouseSlice::kSliceableTag).size() == 2);

  for (int i = 1; i < 4; ++i)
    Stroke(strokes[static_cast<std::size_t>(i)][0], strokes[static_cast<std::size_t>(i)][1]);
  EXPECT_EQ(Pieces(), 8u);
  EXPECT_EQ(Game::instance()->cuts, 0);
  StepSeconds(0.5);  // every piece has had its turn to fall
  for (const auto& piece : Container()->children())
    EXPECT_TRUE(piece->GetComponent<engine::Rigidbody>()->useGravity);
  EXPECT_FLOAT_EQ(Game::instance()->accuracy, 8 * 2.5f);
  EXPECT_FLOAT_EQ(Find("progress")->GetComponent<engine::Slider>()->value(), 20);
  StepSeconds(0.6);
  EXPECT_TRUE(engine::World::Require().FindAllWithTag(MouseSlice::kSliceableTag).empty());
  StepSeconds(0.5);  // the next pizza comes 1.5 seconds after the last cut
  EXPECT_EQ(Game::instance()->currentPizza, 2);
  EXPECT_EQ(Pieces(), 1u);
  EXPECT_EQ(Find("pizzaCounter")->GetComponent<engine::Text>()->text, "2/5");
  EXPECT_EQ(Find("cutsCounter")->GetComponent<engine::Text>()->text, "4");
}

TEST_F(SliceCuttingTest, ATapCutsStraightAcrossAndStrokesInThePauseCutNothing) {
  const std::size_t before = ClipCount();
  const engine::Vec2 centre = PizzaCentre();
  Stroke(centre, centre);
  ASSERT_EQ(Pieces(), 2u);
  EXPECT_EQ(Started(slice_tests::kSlice, before), 1);
  EXPECT_EQ(Find("cutsCounter")->GetComponent<engine::Text>()->text, "3");
  // Along x: one piece above the middle, one below.
  const float a = Container()->GetChild(0)->transform().position().y;
  const float b = Container()->GetChild(1)->transform().position().y;
  EXPECT_GT(std::abs(a - b), PizzaLevels::kSeparation);
  for (int i = 0; i < 3; ++i) Stroke({100, 100 + 50.0f * static_cast<float>(i)}, {300, 120});
  EXPECT_EQ(Game::instance()->cuts, 0);  // strokes that miss still use a cut
  const std::size_t pieces = Pieces();
  const std::size_t slices = ClipCount();
  Stroke(centre - engine::Vec2{200, 0}, centre + engine::Vec2{200, 0});
  EXPECT_EQ(Pieces(), pieces);
  EXPECT_EQ(Game::instance()->cuts, 0);
  EXPECT_EQ(Started(slice_tests::kSlice, slices), 0);
}

// A flat square slab of `area` (top, bottom and rim together), to stand in for a piece.
engine::Mesh SlabOfArea(float area) {
  const float side = std::sqrt(area / 2);  // a slab this thin is nearly all top and bottom
  engine::Mesh mesh;
  mesh.vertices = {{0, 0, 0}, {side, 0, 0}, {side, side, 0}, {0, side, 0}};
  mesh.triangles = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};  // both faces
  return mesh;
}

TEST_F(SliceCuttingTest, PiecesEarnPointsByHowNearTheirAreaComesToTheTarget) {
  struct Case {
    float area;
    float points;
  };
  // Around the target; right on it earns the most, as does the edge of each band.
  const Case cases[] = {{2.9f, 2.5f}, {2.6f, 2.5f}, {3.2f, 2.5f}, {2.55f, 1.5f}, {3.5f, 1.5f},
                        {2.0f, 0.5f}, {3.8f, 0.5f}, {1.95f, 0},   {3.85f, 0},    {0.1f, 0}};
  for (const auto& piece : Container()->children()) engine::World::Require().Destroy(piece.get());
  Step();
  float expected = 0;
  for (const Case& c : cases) {
    GameObject* piece = GameObject::Create("piece", Container());
    piece->AddComponent<engine::MeshFilter>()->mesh = SlabOfArea(c.area);
    piece->AddComponent<engine::Rigidbody>();
    EXPECT_NEAR(engine::SurfaceArea(piece->GetComponent<engine::MeshFilter>()->mesh), c.area, 1e-5);
    EXPECT_FLOAT_EQ(PieceScore(c.area, Game::threshold), c.points) << c.area;
    expected += c.points;
  }
  for (int i = 0; i < 4; ++i) Stroke({40, 40}, {60, 60 + static_cast<float>(i)});
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(Game::instance()->accuracy, expected);
}

}  // namespace
