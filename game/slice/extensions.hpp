#pragma once
// Small vector helpers of the slicing puzzle.
#include "engine/core/math.hpp"

struct Extensions {
  // `a` with its y replaced by `y`.
  static constexpr engine::Vec3 WithY(engine::Vec3 a, float y) { return {a.x, y, a.z}; }
};
