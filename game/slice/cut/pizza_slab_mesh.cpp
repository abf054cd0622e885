/*
 * Builds a slab by appending flat faces and upright rims to one mesh through a shared writer.
 * BuildPizzaSlab brings the settings into range, reserves from the triangle count, then writes
 * top, bottom, outer rim and, for a ring, the hole's rim. Faces and rims have separate vertices
 * because their normals differ; the mesh still closes, as both take positions from the same At()
 * and so meet exactly. PizzaSlabNear works backwards, from a triangle count to rings and segments.
 */
#include "game/slice/cut/pizza_slab_mesh.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/log.hpp"

namespace {

PizzaSlab InRange(const PizzaSlab& wanted) {
  PizzaSlab slab = wanted;
  // The floors here and below keep later divisions by radii, rings and segments away from zero.
  slab.radiusX = std::max(slab.radiusX, 1e-3f);
  slab.radiusY = std::max(slab.radiusY, 1e-3f);
  slab.thickness = std::max(slab.thickness, 1e-4f);
  // Needs the radii already raised. With radii 2 and 1 the hole stops at 0.95, inside the
  // ellipse's narrow side; a negative hole becomes 0, a whole pizza.
  slab.holeRadius = std::clamp(slab.holeRadius, 0.0f, 0.95f * std::min(slab.radiusX, slab.radiusY));
  slab.segments = std::max(slab.segments, 3);
  slab.rings = std::max(slab.rings, 1);
  const bool changed = slab.radiusX != wanted.radiusX || slab.radiusY != wanted.radiusY ||
                       slab.thickness != wanted.thickness || slab.holeRadius != wanted.holeRadius ||
                       slab.segments != wanted.segments || slab.rings != wanted.rings;
  if (changed) {
    engine::Log::Warning("PizzaSlab: settings out of range were brought into range");
  }
  return slab;
}

class SlabWriter {
 public:
  SlabWriter(const PizzaSlab& slab, engine::Mesh& mesh) : slab_(slab), mesh_(mesh) {
    // One scale for both axes avoids stretching: radii 2 and 1 give 0.25, so u spans 0 to 1 but v
    // only 0.25 to 0.75.
    uvScale_ = 0.5f / std::max(slab.radiusX, slab.radiusY);
  }

  // A point of circle `ring` (0 the centre or the hole's edge, `rings` the outline) at
  // segment j, relative to the centre.
  [[nodiscard]] engine::Vec2 At(int ring, int j) const {
    // The wrap makes column `segments` return exactly column 0's point, where the sine of a full
    // turn in floats could miss zero and open the seam.
    const float angle = 2 * engine::kPi * static_cast<float>(j % slab_.segments) /
                        static_cast<float>(slab_.segments);
    const float c = std::cos(angle), s = std::sin(angle);
    const float f = static_cast<float>(ring) / static_cast<float>(slab_.rings);
    const engine::Vec2 outline{slab_.radiusX * c, slab_.radiusY * s};
    const engine::Vec2 hole{slab_.holeRadius * c, slab_.holeRadius * s};
    return engine::Lerp(hole, outline, f);
  }

  std::int32_t Vertex(engine::Vec2 xy, float z, engine::Vec3 normal, engine::Vec2 uv) {
    mesh_.vertices.push_back(slab_.centre + engine::Vec3{xy.x, xy.y, z});
    mesh_.normals.push_back(normal);
    mesh_.uvs.push_back(uv);
    return static_cast<std::int32_t>(mesh_.vertices.size() - 1);
  }

  // Flipping swaps the last two corners, which reverses the winding and so the side the triangle
  // faces.
  void Triangle(std::int32_t a, std::int32_t b, std::int32_t c, bool flip) {
    mesh_.triangles.push_back(a);
    mesh_.triangles.push_back(flip ? c : b);
    mesh_.triangles.push_back(flip ? b : c);
  }

  // The top (facing +z) or the bottom (facing -z).
  void Face(bool top) {
    const float z = (top ? 0.5f : -0.5f) * slab_.thickness;
    const engine::Vec3 normal{0, 0, top ? 1.0f : -1.0f};
    const bool whole = slab_.holeRadius == 0;
    const auto faceUv = [this](engine::Vec2 p) {
      return engine::Vec2{p.x * uvScale_ + 0.5f, p.y * uvScale_ + 0.5f};
    };
    // Ring 0 of a whole pizza would be coincident points and triangles without area, so one centre
    // vertex and a fan replace it.
    const int firstRing = whole ? 1 : 0;
    std::int32_t centre = -1;
    if (whole) centre = Vertex({0, 0}, z, normal, faceUv({0, 0}));
    const auto base = static_cast<std::int32_t>(mesh_.vertices.size());
    for (int ring = firstRing; ring <= slab_.rings; ++ring) {
      for (int j = 0; j < slab_.segments; ++j) Vertex(At(ring, j), z, normal, faceUv(At(ring, j)));
    }
    const auto index = [&](int ring, int j) {
      return base + (ring - firstRing) * slab_.segments + j % slab_.segments;
    };
    for (int j = 0; j < slab_.segments; ++j) {
      if (whole) Triangle(centre, index(1, j), index(1, j + 1), !top);
      for (int ring = firstRing; ring < slab_.rings; ++ring) {
        Triangle(index(ring, j), index(ring + 1, j), index(ring + 1, j + 1), !top);
        Triangle(index(ring, j), index(ring + 1, j + 1), index(ring, j + 1), !top);
      }
    }
  }

  // The rim of the outline (facing out) or of the hole (facing in); its seam repeats the
  // first column of vertices with u = 1.
  void Rim(bool outline) {
    const int ring = outline ? slab_.rings : 0;
    const float h = 0.5f * slab_.thickness;
    const auto base = static_cast<std::int32_t>(mesh_.vertices.size());
    for (int j = 0; j <= slab_.segments; ++j) {
      const engine::Vec2 p = At(ring, j);
      const float angle =
          2 * engine::kPi * static_cast<float>(j) / static_cast<float>(slab_.segments);
      // The outline's normal follows the ellipse's gradient; the hole is round.
      engine::Vec3 normal = outline ? engine::Normalized({std::cos(angle) / slab_.radiusX,
                                                          std::sin(angle) / slab_.radiusY, 0})
                                    : engine::Vec3{-std::cos(angle), -std::sin(angle), 0};
      const float u = static_cast<float>(j) / static_cast<float>(slab_.segments);
      Vertex(p, -h, normal, {u, 0});
      Vertex(p, h, normal, {u, 1});
    }
    for (int j = 0; j < slab_.segments; ++j) {
      // Columns are pushed bottom then top, and the extra seam column lets the last quad reach b0
      // + 3 without wrapping.
      const std::int32_t b0 = base + 2 * j, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
      Triangle(b0, b1, t1, !outline);
      Triangle(b0, t1, t0, !outline);
    }
  }

 private:
  // Held by reference: both must outlive the writer.
  const PizzaSlab& slab_;
  engine::Mesh& mesh_;
  float uvScale_ = 0.5f;
};

}  // namespace

std::size_t PizzaSlabTriangleCount(const PizzaSlab& wanted) {
  const PizzaSlab slab = InRange(wanted);
  const auto segments = static_cast<std::size_t>(slab.segments);
  const auto rings = static_cast<std::size_t>(slab.rings);
  // Whole: two faces of segments * (2 * rings - 1) plus a rim of 2 * segments; 32 by 4 gives 448 +
  // 64 = 512. A ring has no fan but a second rim, giving 640.
  return slab.holeRadius == 0 ? 4 * segments * rings : 4 * segments * (rings + 1);
}

engine::Mesh BuildPizzaSlab(const PizzaSlab& wanted) {
  const PizzaSlab slab = InRange(wanted);
  engine::Mesh mesh;
  const std::size_t triangles = PizzaSlabTriangleCount(slab);
  mesh.triangles.reserve(triangles * 3);
  // Enough from two rings up (the default slab has 324 vertices for 512 triangles); with one ring,
  // four more are needed and the vectors grow.
  mesh.vertices.reserve(triangles);
  mesh.normals.reserve(triangles);
  mesh.uvs.reserve(triangles);
  SlabWriter writer(slab, mesh);
  writer.Face(true);
  writer.Face(false);
  writer.Rim(true);
  if (slab.holeRadius > 0) writer.Rim(false);
  return mesh;
}

PizzaSlab PizzaSlabNear(std::size_t triangles, float holeRadius) {
  // Cells about as wide as they are deep: segments close to 2π × rings across the slab.
  PizzaSlab slab;
  slab.holeRadius = std::clamp(holeRadius, 0.0f, 0.95f);
  const double wanted = static_cast<double>(std::max<std::size_t>(triangles, 12));
  const double across = 1.0 - slab.holeRadius;
  // Solves 4 * segments * rings = wanted with segments = 2π * rings / across. For 20000 and a hole
  // of 0.4, the root of 477 rounds to 22 rings.
  slab.rings =
      std::max(1, static_cast<int>(std::lround(std::sqrt(wanted * across / (8 * engine::kPi)))));
  // Segments are fitted after rings are rounded, absorbing that error: 20000 / 92 gives 217
  // segments, 19964 triangles.
  const double perSegment = 4.0 * (slab.holeRadius == 0 ? slab.rings : slab.rings + 1);
  slab.segments = std::max(3, static_cast<int>(std::lround(wanted / perSegment)));
  return slab;
}
