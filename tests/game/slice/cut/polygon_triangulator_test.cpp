/*
 * Feeds polygons, some with holes, to the triangulator and proves by counting edges, as well as by
 * area, that its triangles cover each region once. A region is a point list, index loops into it
 * and an area worked out apart from the triangulator. The parameterized test gives the outer loop
 * first, then the holes, then finishes the region and reads the triangles as triples of point
 * indices. A separate test feeds loops that enclose nothing and expects no triangles.
 */
#include "game/slice/cut/polygon_triangulator.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Vec2;

struct Region {
  std::string name;
  std::vector<Vec2> points;
  std::vector<std::int32_t> outer;               // counter-clockwise
  std::vector<std::vector<std::int32_t>> holes;  // clockwise
  double area;
};

// Cross product of ab and ac: positive when a, b, c turn counter-clockwise, zero when they lie on
// a line. For (0,0), (2,0), (2,1) it gives 2 * 1 - 0 * 2 = 2, an area of 1. The casts make the
// subtractions and products run in double.
double TwiceArea(Vec2 a, Vec2 b, Vec2 c) {
  return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
         (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

// Ids 0.. for the points given, in order.
std::vector<std::int32_t> Run(std::int32_t first, std::int32_t count) {
  std::vector<std::int32_t> run;
  for (std::int32_t i = 0; i < count; ++i) run.push_back(first + i);
  return run;
}

Region Square() {
  // A 2 x 1 rectangle with collinear points along its long sides, as a slab's cut face has.
  return {"RectangleWithCollinearRuns",
          {{0, 0}, {0.5f, 0}, {1, 0}, {1.5f, 0}, {2, 0}, {2, 1}, {1.2f, 1}, {0.7f, 1}, {0, 1}},
          Run(0, 9),
          {},
          2.0};
}

// The area is the 5 x 3 bounding box less two gaps, each 1 wide and 2 deep: 15 - 4 = 11.
Region Comb() {
  // Three teeth pointing up: non-convex with several reflex corners.
  return {"Comb",
          {{0, 0},
           {5, 0},
           {5, 3},
           {4, 3},
           {4, 1},
           {3, 1},
           {3, 3},
           {2, 3},
           {2, 1},
           {1, 1},
           {1, 3},
           {0, 3}},
          Run(0, 12),
          {},
          15.0 - 2 * 2.0};
}

// Each hole is 0.5 wide and 2 high, so each takes 1 from the 16. Ids 4 to 7 are the first hole and
// 8 to 12 the second, where point 11 at (3,2) lies on the straight side between its neighbours.
Region SquareWithTwoHoles() {
  return {"SquareWithTwoHoles",
          {{0, 0},
           {4, 0},
           {4, 4},
           {0, 4},  // outer
           {1, 1},
           {1, 3},
           {1.5f, 3},
           {1.5f, 1},  // hole, clockwise
           {2.5f, 1},
           {2.5f, 3},
           {3, 3},
           {3, 2},
           {3, 1}},  // hole with a collinear corner
          Run(0, 4),
          {Run(4, 4), Run(8, 5)},
          16.0 - 1.0 - 1.0};
}

Region Annulus() {
  // The holes start with one empty loop, so that holes[0] exists when it is assigned below.
  Region ring{"Annulus", {}, {}, {{}}, 0};
  const int corners = 40;
  for (int i = 0; i < corners; ++i) {
    const float a = 2 * engine::kPi * static_cast<float>(i) / corners;
    ring.points.push_back({std::cos(a), std::sin(a)});
  }
  // The negative angle runs this ring clockwise, as a hole must be. Its points follow the outer
  // ones, so their ids are 40 to 79.
  for (int i = 0; i < corners; ++i) {
    const float a = -2 * engine::kPi * static_cast<float>(i) / corners;
    ring.points.push_back({0.4f * std::cos(a), 0.4f * std::sin(a)});
  }
  ring.outer = Run(0, corners);
  ring.holes[0] = Run(corners, corners);
  // A triangle from the centre to two neighbouring corners at radius 1 has area sin(9 degrees) /
  // 2, about 0.0782, and forty of them make 3.129. The inner ring is scaled by 0.4, so it takes
  // away 0.4 squared, or 0.16, of that: about 2.628 is left.
  const double wedge = std::sin(2 * engine::kPi / corners) / 2;
  ring.area = corners * wedge * (1 - 0.16);
  return ring;
}

class Triangulates : public ::testing::TestWithParam<Region> {};

TEST_P(Triangulates, TheRegionExactlyOnceWithEveryCornerKept) {
  const Region& region = GetParam();
  PolygonTriangulator triangulator;
  triangulator.Clear();
  triangulator.BeginRegion(region.points, region.outer);
  for (const auto& hole : region.holes) triangulator.AddHole(hole);
  triangulator.FinishRegion();
  const auto triangles = triangulator.Triangles();
  ASSERT_EQ(triangles.size() % 3, 0u);

  double area = 0;
  std::map<std::pair<int, int>, int> directed;
  for (std::size_t t = 0; t < triangles.size(); t += 3) {
    const double twice = TwiceArea(region.points[static_cast<std::size_t>(triangles[t])],
                                   region.points[static_cast<std::size_t>(triangles[t + 1])],
                                   region.points[static_cast<std::size_t>(triangles[t + 2])]);
    EXPECT_GT(twice, 0) << "triangle " << t / 3 << " is flat or turned over";
    area += twice / 2;
    for (std::size_t k = 0; k < 3; ++k) {
      // The modulo closes the triangle: for k = 2 the edge runs from the third corner back to the
      // first.
      ++directed[{triangles[t + k], triangles[t + (k + 1) % 3]}];
    }
  }
  EXPECT_NEAR(area, region.area, 1e-5);
  // Every loop edge is covered once, the right way round; every other edge twice, once
  // each way: the triangles tile the region with no gap, overlap or T-junction.
  std::map<std::pair<int, int>, int> boundary;
  const auto addLoop = [&boundary](const std::vector<std::int32_t>& loop) {
    for (std::size_t i = 0; i < loop.size(); ++i)
      ++boundary[{loop[i], loop[(i + 1) % loop.size()]}];
  };
  addLoop(region.outer);
  for (const auto& hole : region.holes) addLoop(hole);
  for (const auto& [edge, count] : directed) {
    EXPECT_EQ(count, 1) << edge.first << "->" << edge.second;
    const bool onLoop = boundary.contains(edge);
    const bool paired = directed.contains({edge.second, edge.first});
    // Exactly one must hold. A loop edge that is also paired has a triangle on its outer side, and
    // an inner edge without its reverse borders a gap or a T-junction.
    EXPECT_TRUE(onLoop != paired) << edge.first << "->" << edge.second;
  }
  // The loop above sees only edges that triangles have, and would check nothing if there were
  // none. This one finds loop edges that no triangle uses.
  for (const auto& [edge, count] : boundary) {
    EXPECT_TRUE(directed.contains(edge)) << "loop edge " << edge.first << "->" << edge.second;
  }
}

INSTANTIATE_TEST_SUITE_P(PolygonTriangulator, Triangulates,
                         ::testing::Values(Square(), Comb(), SquareWithTwoHoles(), Annulus()),
                         [](const ::testing::TestParamInfo<Region>& param) {
                           // The name becomes part of the test's name, so it must be unique and
                           // hold only letters, digits or underscores.
                           return param.param.name;
                         });

TEST(PolygonTriangulator, ALoopWithNoAreaAddsNothing) {
  const std::vector<Vec2> points{{0, 0}, {1, 0}, {2, 0}};
  const std::vector<std::int32_t> line{0, 1, 2};
  PolygonTriangulator triangulator;
  triangulator.BeginRegion(points, line);
  triangulator.FinishRegion();
  // Two points have no third corner to make a triangle with, while the three before lie on one
  // line.
  triangulator.BeginRegion(points, std::vector<std::int32_t>{0, 1});
  triangulator.FinishRegion();
  EXPECT_TRUE(triangulator.Triangles().empty());
}

}  // namespace
