#pragma once
// A cutting plane in a mesh's own space: a unit normal and its offset from the origin. The
// positive side is the one the normal points to.
//
//   CutPlane plane = CutPlane::Through({0, 0, 0}, {1, 0, 0});
//   plane.SignedDistance({2, 5, 0});  // 2: on the positive side
#include "engine/core/math.hpp"

struct CutPlane {
  engine::Vec3 normal{0, 0, 0};  // unit length, or zero for a plane with no direction
  float distance = 0;            // SignedDistance of the origin

  // The plane through `point` facing `normal` (normalised here; a zero normal gives a plane
  // with no direction, which cuts nothing).
  [[nodiscard]] static CutPlane Through(engine::Vec3 point, engine::Vec3 normal) {
    const engine::Vec3 unit = engine::Normalized(normal);
    return {unit, -engine::Dot(unit, point)};
  }
  [[nodiscard]] float SignedDistance(engine::Vec3 point) const {
    return engine::Dot(normal, point) + distance;
  }
  [[nodiscard]] bool HasDirection() const { return engine::Dot(normal, normal) > 0; }
};
