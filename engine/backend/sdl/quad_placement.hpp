#pragma once
// A quad that is a rectangle (any rotation, any mirroring) described the way SDL copies
// pictures: a centre, a size, an angle and flips, and the part of the picture shown. Large
// pictures go through this copy path, because SDL's software triangle drawing fails on
// them; only sheared quads are left to triangles.
#include <optional>

#include "engine/drawing/draw_list.hpp"

namespace engine::sdl {

struct RectPlacement {
  Vec2 centre;
  float width = 0, height = 0;
  double angleDegrees = 0;  // clockwise on a screen whose y grows downwards
  bool flipX = false, flipY = false;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // the picture's part, u0 <= u1, v0 <= v1
};

// `corners` in screen pixels with y growing downwards (bottom-left, top-left, top-right,
// bottom-right of the picture); nullopt for a sheared or empty quad, or picture
// coordinates that are not an upright box.
[[nodiscard]] std::optional<RectPlacement> PlaceAsRect(const Quad& corners, const Quad& uv);

}  // namespace engine::sdl
