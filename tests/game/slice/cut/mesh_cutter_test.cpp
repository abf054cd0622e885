/*
 * Cuts known meshes with planes and measures what comes out. A table of cuts goes through one
 * shared set of checks: both pieces closed, each on its own side, volumes and areas adding up, and
 * the section having the expected outlines. Further tests cover planes that cut nothing, the
 * normals and uvs made at the cut, strokes applied to the pieces of earlier strokes, refused input
 * and the reuse of buffers. SliceMesh leaves its result inside the cutter, so a piece must be read
 * or copied out with ToMesh before the next cut.
 */
#include "game/slice/cut/mesh_cutter.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "game/slice/cut/pizza_slab_mesh.hpp"
#include "tests/game/slice/cut/mesh_checks.hpp"

namespace {

using cut_checks::Cube;
using cut_checks::OpenEdge;
using cut_checks::SmallestTriangleArea;
using cut_checks::Volume;
using engine::Vec3;

// 32 segments divide by four, so the rim has vertices on both axes and the plane x = 0 runs
// exactly through two of them.
engine::Mesh Disc() {
  PizzaSlab slab;
  slab.segments = 32;
  slab.rings = 4;
  return BuildPizzaSlab(slab);
}

// The ring is 0.6 wide between the hole at 0.4 and the rim at 1, which is where the 0.6 in the
// expected area of the cut across it comes from.
engine::Mesh Ring() {
  PizzaSlab slab;
  slab.holeRadius = 0.4f;
  slab.segments = 48;
  slab.rings = 3;
  return BuildPizzaSlab(slab);
}

// The left pizza ends at x = -0.5 and the right one starts at x = 0.7, so they share no vertex and
// one plane has to give two separate outlines.
engine::Mesh TwoPizzas() {
  PizzaSlab left, right;
  left.centre = {-1.5f, 0, 0};
  right.centre = {1.5f, 0, 0};
  right.radiusX = 0.8f;
  return cut_checks::Joined(BuildPizzaSlab(left), BuildPizzaSlab(right));
}

// The area of the regular polygon of n corners at radius r.
float PolygonArea(int corners, float radius) {
  // The polygon is made of triangles from the centre, each of area r² sin(2π/n) / 2. For 32
  // corners at radius 1 that gives about 3.121, a little under the circle's 3.142, so the circle's
  // own area would miss the tolerance of 1e-4.
  return 0.5f * static_cast<float>(corners) * radius * radius *
         std::sin(2 * engine::kPi / static_cast<float>(corners));
}

struct CutCase {
  std::string name;
  // A function rather than a mesh, so the table holds no geometry and the mesh is built when its
  // case runs.
  engine::Mesh (*mesh)();
  CutPlane plane;
  std::optional<float> faceArea;  // when known in closed form
  // Counts all outlines of the section, those of holes included: a ring cut level has two loops,
  // one of them a hole, while a ring cut across has two loops and no hole.
  std::size_t loops;
  std::size_t holes;
};

class CutThrough : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutThrough, MakesTwoClosedPiecesWhoseVolumesAndAreasAddUp) {
  const CutCase& c = GetParam();
  const engine::Mesh mesh = c.mesh();
  MeshCutter cutter(256);
  ASSERT_TRUE(cutter.SliceMesh(mesh, c.plane));

  const engine::Mesh positive = cutter.PositiveMesh().ToMesh();
  const engine::Mesh negative = cutter.NegativeMesh().ToMesh();
  // Volume is signed by the winding, so a result above zero also shows that the triangles face
  // outward, which OpenEdge alone cannot tell from a mesh turned inside out.
  for (const engine::Mesh* piece : {&positive, &negative}) {
    EXPECT_EQ(engine::MeshProblem(*piece), "");
    EXPECT_EQ(OpenEdge(*piece), "");
    EXPECT_GT(SmallestTriangleArea(*piece), 1e-7) << "a sliver";
    EXPECT_GT(Volume(*piece), 0);
  }
  // Each piece lies on its own side of the plane.
  for (const Vec3 p : positive.vertices) EXPECT_GE(c.plane.SignedDistance(p), -1e-5f);
  for (const Vec3 p : negative.vertices) EXPECT_LE(c.plane.SignedDistance(p), 1e-5f);

  // The tolerance scales with the mesh, as the rounding of the summed volume does.
  EXPECT_NEAR(Volume(positive) + Volume(negative), Volume(mesh), 1e-5 * std::abs(Volume(mesh)));
  const float face = cutter.Section().FaceArea();
  // Each piece gets a cut face of its own, so the total grows by twice the section. The cube cut
  // across its middle goes from 6 to 6 + 2 * 1 = 8.
  EXPECT_NEAR(cutter.PositiveMesh().surfacearea + cutter.NegativeMesh().surfacearea,
              engine::SurfaceArea(mesh) + 2 * face, 1e-4f);
  // The area the cutter reports for a piece must agree with the one measured from the finished
  // mesh.
  EXPECT_NEAR(cutter.PositiveMesh().surfacearea, engine::SurfaceArea(positive), 1e-4f);
  if (c.faceArea) {
    EXPECT_NEAR(face, *c.faceArea, 1e-4f);
  }
  EXPECT_EQ(cutter.Section().LoopCount(), c.loops);
  EXPECT_EQ(cutter.Section().HoleCount(), c.holes);
  EXPECT_EQ(cutter.Section().OpenEdgeCount(), 0u);
}

// The plane x = y cuts the unit cube in a rectangle 1 high and as wide as the diagonal of its
// base.
const float kSqrt2 = std::sqrt(2.0f);

// The other cube areas follow the same way. The plane x = 2y leaves the base at (1, 0.5), giving a
// width of sqrt(1 + 0.25) and a height of 1. The plane x + y + z = 1 gives a triangle with sides
// of sqrt(2), whose area is sqrt(3) / 4 * 2. Cases without a simple formula pass nullopt and rely
// on the sums alone. The names become part of the test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    MeshCutter, CutThrough,
    ::testing::Values(
        CutCase{"CubeAcrossItsMiddle", Cube, CutPlane::Through({0, 0, 0.37f}, {0, 0, 1}), 1.0f, 1,
                0},
        CutCase{"CubeAlongTwoEdges", Cube, CutPlane::Through({0, 0, 0}, {1, -1, 0}), kSqrt2, 1, 0},
        CutCase{"CubeFromOneEdge", Cube, CutPlane::Through({0, 0, 0}, {1, -2, 0}), std::sqrt(1.25f),
                1, 0},
        CutCase{"CubeThroughThreeCorners", Cube, CutPlane::Through({1, 0, 0}, {1, 1, 1}),
                std::sqrt(3.0f) / 2, 1, 0},
        CutCase{"CubeSlanted", Cube, CutPlane::Through({0.5f, 0.5f, 0.5f}, {0.3f, 0.5f, 1}),
                std::nullopt, 1, 0},
        CutCase{"DiscLevelWithItsMiddle", Disc, CutPlane::Through({0, 0, 0}, {0, 0, 1}),
                PolygonArea(32, 1), 1, 0},
        CutCase{"DiscThroughItsCentreAndRimVertices", Disc, CutPlane::Through({0, 0, 0}, {1, 0, 0}),
                2 * 0.1f, 1, 0},
        CutCase{"DiscBetweenVertices", Disc, CutPlane::Through({0.13f, 0.2f, 0}, {1, 0.37f, 0}),
                std::nullopt, 1, 0},
        CutCase{"DiscSlanted", Disc, CutPlane::Through({0.2f, 0, 0}, {1, 0.3f, 2.5f}), std::nullopt,
                1, 0},
        CutCase{"RingLevelWithItsMiddle", Ring, CutPlane::Through({0, 0, 0}, {0, 0, 1}),
                PolygonArea(48, 1) - PolygonArea(48, 0.4f), 2, 1},
        CutCase{"RingAcrossItsHole", Ring, CutPlane::Through({0, 0, 0}, {1, 0, 0}), 2 * 0.6f * 0.1f,
                2, 0},
        // Tilted so that it meets the top and the bottom inside the ring: the cut face is a
        // bracket hugging the hole, not convex.
        CutCase{"RingTiltedBesideItsHole", Ring, CutPlane::Through({0.5f, 0, 0}, {1, 0, -6.0f}),
                std::nullopt, 1, 0},
        CutCase{"TwoPizzasAtOnce", TwoPizzas, CutPlane::Through({0, 0, 0.01f}, {0, 0.2f, 1}),
                std::nullopt, 2, 0}),
    [](const ::testing::TestParamInfo<CutCase>& param) { return param.param.name; });

TEST(MeshCutter, TheRingsTiltedCutFaceBendsRoundTheHole) {
  // Guards the case above: the face reaches past the hole on both sides (its outline is not
  // convex), and none of its triangles may bridge the hole.
  MeshCutter cutter;
  ASSERT_TRUE(cutter.SliceMesh(Ring(), CutPlane::Through({0.5f, 0, 0}, {1, 0, -6.0f})));
  const auto points = cutter.Section().Points();
  bool above = false, below = false;
  for (const Vec3 p : points) {
    // The plane is x = 0.5 + 6z, so it meets the top at x = 0.8 and the bottom at x = 0.2. There
    // the hole's edge lies at y = ±sqrt(0.16 - 0.04), about ±0.346, which puts points of the
    // outline in both of these regions.
    above |= p.x < 0.25f && p.y > 0.3f;
    below |= p.x < 0.25f && p.y < -0.3f;
  }
  EXPECT_TRUE(above && below);
  // The hole's outline is a polygon of 48 corners at radius 0.4.
  const float holeInnermost = 0.4f * std::cos(engine::kPi / 48) - 1e-4f;
  const auto face = cutter.Section().FaceTriangles();
  ASSERT_FALSE(face.empty());
  for (std::size_t t = 0; t + 2 < face.size(); t += 3) {
    const Vec3 centroid =
        (points[static_cast<std::size_t>(face[t])] + points[static_cast<std::size_t>(face[t + 1])] +
         points[static_cast<std::size_t>(face[t + 2])]) *
        (1.0f / 3);
    // The hole runs along z, so only the distance in x and y matters. The middle of a hole side is
    // its nearest point to the axis, at about 0.399; a triangle spanning the gap would have its
    // centroid closer in than that.
    EXPECT_GE(std::hypot(centroid.x, centroid.y), holeInnermost) << "triangle " << t / 3;
  }
}

TEST(MeshCutter, APlaneThatOnlyTouchesOrMissesCutsNothing) {
  struct Miss {
    const char* name;
    engine::Mesh (*mesh)();
    CutPlane plane;
  };
  // A plane lying in a face, edge or corner leaves nothing on one side, whichever way it points.
  // The plane 1e-7 above the bottom must count as touching, since cutting there would give a piece
  // of almost no thickness. A zero normal defines no plane at all.
  const Miss misses[] = {
      {"far away", Cube, CutPlane::Through({5, 0, 0}, {1, 0, 0})},
      {"along the top, facing out", Cube, CutPlane::Through({0, 0, 1}, {0, 0, 1})},
      {"along the top, facing in", Cube, CutPlane::Through({0, 0, 1}, {0, 0, -1})},
      {"a hair above the bottom", Cube, CutPlane::Through({0, 0, 1e-7f}, {0, 0, 1})},
      {"along an edge", Cube, CutPlane::Through({1, 1, 0}, {1, 1, 0})},
      {"at a corner", Cube, CutPlane::Through({1, 1, 1}, {1, 1, 1})},
      {"along a pizza's top", Disc, CutPlane::Through({0, 0, 0.05f}, {0, 0, 1})},
      {"against a pizza's rim", Disc, CutPlane::Through({1, 0, 0}, {1, 0, 0})},
      {"with no direction", Cube, CutPlane::Through({0.5f, 0.5f, 0.5f}, {0, 0, 0})},
  };
  MeshCutter cutter;
  for (const Miss& miss : misses) {
    const engine::Mesh mesh = miss.mesh();
    EXPECT_FALSE(cutter.SliceMesh(mesh, miss.plane)) << miss.name;
    EXPECT_TRUE(cutter.PositiveMesh().Empty() && cutter.NegativeMesh().Empty()) << miss.name;
    // The first vertex is available even when nothing was cut.
    EXPECT_EQ(cutter.GetFirstVertex(), mesh.vertices.front()) << miss.name;
  }
}

TEST(MeshCutter, CutEdgesCarryInterpolatedNormalsAndUvs) {
  // A tetrahedron with a normal and a uv of its own at each corner; the plane x = 0.25
  // leaves the corner (1, 0, 0) alone and crosses the three edges leading to it.
  engine::Mesh tetra;
  tetra.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  tetra.normals = {engine::Normalized({-1, -1, -1}), {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  tetra.uvs = {{0, 0}, {1, 0}, {0, 1}, {0.5f, 0.5f}};
  // The winding faces outward, which the volume check below confirms with 1/6.
  tetra.triangles = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
  ASSERT_GT(Volume(tetra), 0);
  MeshCutter cutter;
  ASSERT_TRUE(cutter.SliceMesh(tetra, CutPlane::Through({0.25f, 0, 0}, {1, 0, 0})));

  const TempMesh& lone = cutter.PositiveMesh();
  for (const int from : {0, 2, 3}) {
    // Along the edge from corner `from` to corner 1, the plane sits 0.25 of the way.
    const Vec3 where =
        engine::Lerp(tetra.vertices[static_cast<std::size_t>(from)], tetra.vertices[1], 0.25f);
    // A blend of two unit normals is shorter than 1 and has to be normalised again. From corner 2
    // it is (0.25, 0.75, 0) before and about (0.316, 0.949, 0) after, while the uv is simply
    // (0.25, 0.75).
    const Vec3 normal = engine::Normalized(
        engine::Lerp(tetra.normals[static_cast<std::size_t>(from)], tetra.normals[1], 0.25f));
    const engine::Vec2 uv =
        engine::Lerp(tetra.uvs[static_cast<std::size_t>(from)], tetra.uvs[1], 0.25f);
    bool found = false;
    for (std::size_t v = 0; v < lone.vertices.size(); ++v) {
      if ((lone.vertices[v] - where).Length() > 1e-6f) continue;
      // The side and the cut face both have vertices at this position with different normals, so
      // position alone does not pick out the interpolated ones.
      if (lone.normals[v] == Vec3{-1, 0, 0}) continue;  // the cut face's own vertex
      found = true;
      EXPECT_NEAR((lone.normals[v] - normal).Length(), 0, 1e-6f) << "edge from " << from;
      EXPECT_NEAR((lone.uvs[v] - uv).Length(), 0, 1e-6f) << "edge from " << from;
    }
    EXPECT_TRUE(found) << "no cut vertex on the edge from corner " << from;
  }
  // The cut face faces away from its piece.
  std::size_t faceVertices = 0;
  // The lone piece lies at x above 0.25, so its cut face looks towards -x. The comparison adds 0
  // or 1, and the face is a triangle with one vertex per corner.
  for (const Vec3 n : lone.normals) faceVertices += n == Vec3{-1, 0, 0};
  EXPECT_EQ(faceVertices, 3u);
}

TEST(MeshCutter, AMeshWithoutNormalsOrUvsGivesPiecesWithoutThem) {
  engine::Mesh bare = Cube();
  // Leaving an array out entirely is allowed; one that is present but too short is refused, as a
  // later test shows.
  bare.normals.clear();
  bare.uvs.clear();
  MeshCutter cutter;
  ASSERT_TRUE(cutter.SliceMesh(bare, CutPlane::Through({0.5f, 0.5f, 0.5f}, {0.3f, 0.5f, 1})));
  for (const TempMesh* side : {&cutter.PositiveMesh(), &cutter.NegativeMesh()}) {
    EXPECT_TRUE(side->normals.empty());
    EXPECT_TRUE(side->uvs.empty());
    EXPECT_EQ(engine::MeshProblem(side->ToMesh()), "");
    EXPECT_EQ(OpenEdge(side->ToMesh()), "");
  }
}

TEST(MeshCutter, UvsOnTheSidesFollowTheSurfaceAndTheCutFaceSpansZeroToOne) {
  MeshCutter cutter;
  const CutPlane plane = CutPlane::Through({0.5f, 0.5f, 0.5f}, {0.3f, 0.5f, 1});
  ASSERT_TRUE(cutter.SliceMesh(Cube(), plane));
  for (const TempMesh* side : {&cutter.PositiveMesh(), &cutter.NegativeMesh()}) {
    engine::Vec2 low{1, 1}, high{0, 0};
    for (std::size_t v = 0; v < side->vertices.size(); ++v) {
      // Side vertices made by the cut lie on the plane too, so the normal has to match as well.
      // The dot product is -1 on the positive piece's face and 1 on the negative's, hence the
      // absolute value.
      const bool onFace =
          std::abs(std::abs(engine::Dot(side->normals[v], plane.normal)) - 1) < 1e-6f &&
          std::abs(plane.SignedDistance(side->vertices[v])) < 1e-5f;
      if (!onFace) {
        // The cube's uvs are linear in position, so interpolating along an edge must give exactly
        // the uv of the new point.
        EXPECT_NEAR((side->uvs[v] - cut_checks::CubeUv(side->vertices[v])).Length(), 0, 1e-5f);
        continue;
      }
      low = {std::min(low.x, side->uvs[v].x), std::min(low.y, side->uvs[v].y)};
      high = {std::max(high.x, side->uvs[v].x), std::max(high.y, side->uvs[v].y)};
    }
    // The limits are taken over both axes together, so a face longer one way than the other passes
    // without filling the shorter axis.
    EXPECT_NEAR(std::min(low.x, low.y), 0, 1e-6f);
    EXPECT_NEAR(std::max(high.x, high.y), 1, 1e-6f);
  }
}

// As a level is played: every piece on screen is cut by each stroke in turn, four strokes
// crossing at one point, so the later strokes run along where the earlier ones met.
std::vector<engine::Mesh> PlayFourStrokes(const engine::Mesh& pizza, Vec3 crossing) {
  std::vector<engine::Mesh> pieces{pizza};
  MeshCutter cutter(256);
  // The angle is that of the plane's normal. Each stroke after the first passes through two of the
  // pieces meeting at the crossing, so the count goes 2, 4, 6, 8.
  for (const float degrees : {0.0f, 45.0f, 90.0f, 135.0f}) {
    const float angle = degrees * engine::kDeg2Rad;
    const CutPlane plane = CutPlane::Through(crossing, {std::cos(angle), std::sin(angle), 0});
    std::vector<engine::Mesh> next;
    for (const engine::Mesh& piece : pieces) {
      if (!cutter.SliceMesh(piece, plane)) {
        // A stroke that misses a piece, or only runs along its cut face, must keep it whole;
        // dropping it would lose volume.
        next.push_back(piece);
        continue;
      }
      next.push_back(cutter.PositiveMesh().ToMesh());
      next.push_back(cutter.NegativeMesh().ToMesh());
    }
    // Replaced only after the loop, which is still walking through the old pieces.
    pieces = std::move(next);
  }
  return pieces;
}

TEST(MeshCutter, FourStrokesThroughTheCentreMakeEightEqualClosedPieces) {
  // 88 corners round the rim, so every stroke also runs through rim vertices.
  PizzaSlab slab;
  // 88 divides by 8, so 45 degrees is exactly 11 segments and the eight pieces have the same
  // shape, not just similar sizes.
  slab.segments = 88;
  slab.rings = 14;
  const engine::Mesh pizza = BuildPizzaSlab(slab);
  const std::vector<engine::Mesh> pieces = PlayFourStrokes(pizza, {0, 0, 0});
  ASSERT_EQ(pieces.size(), 8u);
  double total = 0;
  for (const engine::Mesh& piece : pieces) {
    EXPECT_EQ(OpenEdge(piece), "");
    EXPECT_GT(SmallestTriangleArea(piece), 1e-8);
    EXPECT_NEAR(Volume(piece), Volume(pizza) / 8, 1e-4 * Volume(pizza));
    EXPECT_NEAR(engine::SurfaceArea(piece), engine::SurfaceArea(pieces.front()), 1e-3f);
    total += Volume(piece);
  }
  EXPECT_NEAR(total, Volume(pizza), 1e-5 * Volume(pizza));
}

TEST(MeshCutter, FourStrokesCrossingOffCentreOnAFinePizzaKeepEveryPieceClosed) {
  // The strokes cross between vertices, so each later cut meets the earlier cut faces
  // along a line lined with points a few hundred-thousandths apart.
  const engine::Mesh pizza = BuildPizzaSlab(PizzaSlabNear(20000));
  const std::vector<engine::Mesh> pieces = PlayFourStrokes(pizza, {0.0123f, -0.0071f, 0});
  ASSERT_EQ(pieces.size(), 8u);
  double total = 0;
  // Off centre the pieces differ in size, so only their sum can be compared with the whole.
  for (const engine::Mesh& piece : pieces) {
    EXPECT_EQ(OpenEdge(piece), "");
    EXPECT_GT(Volume(piece), 0);
    total += Volume(piece);
  }
  EXPECT_NEAR(total, Volume(pizza), 1e-5 * Volume(pizza));
}

TEST(MeshCutter, RefusesAMeshWhoseArraysDisagreeAndSaysWhy) {
  engine::Mesh broken = Cube();
  // The cube has 24 vertices, four per face, so 23 is the highest valid index.
  broken.triangles[7] = 99;
  MeshCutter cutter;
  // Taken before the cut so that only lines logged from here on are looked at.
  const std::size_t before = engine::Log::Count();
  EXPECT_FALSE(cutter.SliceMesh(broken, CutPlane::Through({0.5f, 0.5f, 0.5f}, {0, 0, 1})));
  EXPECT_TRUE(cutter.PositiveMesh().Empty() && cutter.NegativeMesh().Empty());
  const auto lines = engine::Log::Since(before);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().level, engine::LogLevel::Error);
  EXPECT_NE(lines.back().text.find("triangles[7] = 99 is out of range"), std::string::npos);

  broken = Cube();
  broken.uvs.pop_back();
  EXPECT_FALSE(cutter.SliceMesh(broken, CutPlane::Through({0.5f, 0.5f, 0.5f}, {0, 0, 1})));
  EXPECT_FALSE(cutter.SliceMesh(engine::Mesh{}, CutPlane::Through({0, 0, 0}, {0, 0, 1})));
  // The same cutter goes on cutting sound meshes.
  EXPECT_TRUE(cutter.SliceMesh(Cube(), CutPlane::Through({0.5f, 0.5f, 0.5f}, {0, 0, 1})));
}

TEST(MeshCutter, AWarmCutterReusesItsBuffers) {
  const engine::Mesh pizza = BuildPizzaSlab(PizzaSlabNear(5000));
  const CutPlane across = CutPlane::Through({0.1f, 0, 0}, {1, 0.2f, 0});
  const CutPlane aside = CutPlane::Through({0.5f, 0, 0}, {1, 0, 0});
  MeshCutter cutter;
  // Both cuts are needed to warm the buffers: by volume, the first leaves the larger positive
  // piece and the second the larger negative one. Repeating the pair then asks for no more room
  // than before, and unchanged data pointers show that nothing was reallocated.
  ASSERT_TRUE(cutter.SliceMesh(pizza, across));
  ASSERT_TRUE(cutter.SliceMesh(pizza, aside));
  const Vec3* vertices = cutter.PositiveMesh().vertices.data();
  const std::int32_t* triangles = cutter.NegativeMesh().triangles.data();
  const engine::Vec2* uvs = cutter.NegativeMesh().uvs.data();
  ASSERT_TRUE(cutter.SliceMesh(pizza, across));
  ASSERT_TRUE(cutter.SliceMesh(pizza, aside));
  EXPECT_EQ(cutter.PositiveMesh().vertices.data(), vertices);
  EXPECT_EQ(cutter.NegativeMesh().triangles.data(), triangles);
  EXPECT_EQ(cutter.NegativeMesh().uvs.data(), uvs);
}

}  // namespace
