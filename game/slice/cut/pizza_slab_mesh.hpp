#pragma once
// Closed meshes of flat pizzas, for the slicing puzzle's templates and for whatever tests
// or measures the cutter: a slab whose outline is an ellipse (a round pizza, or a long one),
// optionally with a round hole in the middle (a ring), with a top, a bottom and a rim.
// The slab lies in the x-y plane, centred on `centre`, its top facing +z.
//
//   PizzaSlab round;                       // radius 1, thickness 0.1
//   engine::Mesh disc = BuildPizzaSlab(round);
//   PizzaSlab ring = PizzaSlabNear(20000, /*holeRadius=*/0.4f);  // about 20k triangles
//
// Uvs: the top and bottom map the outline's bounding square to [0, 1]²; the rim runs u
// once round the outline and v from the bottom (0) to the top (1). Normals: +z on top,
// -z below, outward on the rim (inward on a hole's rim); the rim's seams repeat vertices.
#include <cstddef>

#include "engine/core/math.hpp"
#include "engine/mesh/mesh.hpp"

struct PizzaSlab {
  float radiusX = 1;
  float radiusY = 1;
  float holeRadius = 0;  // 0 for a whole pizza; less than both radii for a ring
  float thickness = 0.1f;
  int segments = 32;  // around the outline, at least 3
  int rings = 4;      // across the top from the centre (or the hole) to the rim, at least 1
  engine::Vec3 centre{0, 0, 0};
};

// The slab's closed mesh; out-of-range settings are brought into range (logged).
[[nodiscard]] engine::Mesh BuildPizzaSlab(const PizzaSlab& slab);
// The triangles BuildPizzaSlab makes for `slab`.
[[nodiscard]] std::size_t PizzaSlabTriangleCount(const PizzaSlab& slab);
// A round slab (radius 1, thickness 0.1) with segments and rings chosen so that it has as
// close to `triangles` triangles as the shape allows.
[[nodiscard]] PizzaSlab PizzaSlabNear(std::size_t triangles, float holeRadius = 0);
