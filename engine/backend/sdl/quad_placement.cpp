#include "engine/backend/sdl/quad_placement.hpp"

#include <cmath>

namespace engine::sdl {
namespace {

constexpr float kTolerance = 1e-3f;

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
bool Same(float a, float b) { return std::abs(a - b) <= 1e-6f; }

}  // namespace

std::optional<RectPlacement> PlaceAsRect(const Quad& corners, const Quad& uv) {
  Vec2 across = corners[3] - corners[0];      // the picture's left to right
  const Vec2 down = corners[0] - corners[1];  // the picture's top to bottom
  const float w = across.Length(), h = down.Length();
  if (w <= 0 || h <= 0 || std::abs(Dot(across, down)) > kTolerance * w * h) return std::nullopt;
  // Picture coordinates must run along the sides: u across, v down.
  if (!Same(uv[0].x, uv[1].x) || !Same(uv[2].x, uv[3].x) || !Same(uv[1].y, uv[2].y) ||
      !Same(uv[0].y, uv[3].y))
    return std::nullopt;

  RectPlacement p;
  p.width = w;
  p.height = h;
  p.centre = (corners[0] + corners[2]) * 0.5f;
  p.flipX = uv[1].x > uv[2].x;
  p.flipY = uv[1].y > uv[0].y;
  // A mirrored quad is an upright one turned half round and flipped on its other axis.
  if (Cross(across, down) < 0) {
    across = across * -1.0f;
    p.flipX = !p.flipX;
  }
  p.angleDegrees = std::atan2(across.y, across.x) * 180.0 / 3.14159265358979323846;
  p.u0 = std::min(uv[1].x, uv[2].x);
  p.u1 = std::max(uv[1].x, uv[2].x);
  p.v0 = std::min(uv[1].y, uv[0].y);
  p.v1 = std::max(uv[1].y, uv[0].y);
  return p;
}

}  // namespace engine::sdl
