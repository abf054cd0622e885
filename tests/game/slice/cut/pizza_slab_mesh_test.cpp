/*
 * Builds pizza slabs of several shapes and compares them with what geometry predicts. The first
 * test checks closure, triangle count, volume, normals and uvs for a round, a long and a ring
 * pizza; the second checks that a slab chosen by triangle count comes out near that count.
 */
#include "game/slice/cut/pizza_slab_mesh.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/slice/cut/mesh_checks.hpp"

namespace {

TEST(PizzaSlab, WholeLongAndRingPizzasAreClosedWithTheirOwnAreaAndVolume) {
  struct Shape {
    const char* name;
    PizzaSlab slab;
  };
  PizzaSlab round, longOne, ring;
  round.segments = 64;
  longOne.radiusX = 2;
  longOne.radiusY = 0.6f;
  // Away from the origin, so a centre applied to only some of the vertices would show.
  longOne.centre = {0.5f, -1, 3};
  ring.holeRadius = 0.5f;
  ring.segments = 40;
  for (const Shape& shape : {Shape{"round", round}, Shape{"long", longOne}, Shape{"ring", ring}}) {
    const PizzaSlab& s = shape.slab;
    const engine::Mesh mesh = BuildPizzaSlab(s);
    EXPECT_EQ(engine::MeshProblem(mesh), "") << shape.name;
    EXPECT_EQ(cut_checks::OpenEdge(mesh), "") << shape.name;
    EXPECT_EQ(mesh.TriangleCount(), PizzaSlabTriangleCount(s)) << shape.name;
    // The outline is a polygon of `segments` corners on the ellipse; the hole one on its circle.
    const double wedge = std::sin(2 * engine::kPi / s.segments) / 2 * s.segments;
    // wedge is the polygon's area at radius 1, and stretching it to an ellipse multiplies it by
    // both radii. For the ring, 40 segments give about 3.129, times 1 - 0.25 makes 2.347.
    const double top = wedge * (s.radiusX * s.radiusY - s.holeRadius * s.holeRadius);
    EXPECT_NEAR(cut_checks::Volume(mesh), top * s.thickness, 1e-4) << shape.name;
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
      EXPECT_NEAR(mesh.normals[v].Length(), 1, 1e-5f) << shape.name;
      EXPECT_GE(mesh.uvs[v].x, -1e-6f) << shape.name;
      EXPECT_LE(mesh.uvs[v].x, 1 + 1e-6f) << shape.name;
    }
  }
}

TEST(PizzaSlab, ChosenByTriangleCountLandsNearIt) {
  for (const std::size_t wanted : {1000u, 5000u, 20000u}) {
    for (const float hole : {0.0f, 0.4f}) {
      const std::size_t made = BuildPizzaSlab(PizzaSlabNear(wanted, hole)).TriangleCount();
      // Segments and rings are whole numbers, so a count is rarely met exactly; for 1000 anything
      // from 970 to 1030 passes.
      EXPECT_NEAR(static_cast<double>(made), static_cast<double>(wanted), 0.03 * wanted)
          << wanted << " with hole " << hole;
    }
  }
}

}  // namespace
