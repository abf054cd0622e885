/*
 * Tests 2D shapes against points and against each other. Each test asks WorldShape for a fresh
 * world-space shape, so nothing is cached and a moved object counts at once. Touching edges count
 * as overlap throughout.
 */
#include "engine/physics2d/collider2d.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

struct Frame {
  Vec2 center, axisX, axisY;
  Vec2 scale;
};

// The offset goes through the whole transform, so it turns and scales with the object. Scale is
// made absolute so that a mirrored object keeps positive extents.
Frame WorldFrame(const Component& c, Vec2 offset) {
  const Transform& t = c.transform();
  const Vec3 s = t.lossyScale();
  const Vec3 p = t.TransformPoint({offset.x, offset.y, 0});
  const Quat r = t.rotation();
  Vec3 ax = r * Vec3{1, 0, 0};
  Vec3 ay = r * Vec3{0, 1, 0};
  auto unit = [](Vec3 v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    // An axis turned to point along z has no length in the plane; it falls back to x instead of
    // dividing by zero.
    return len > 0 ? Vec2{v.x / len, v.y / len} : Vec2{1, 0};
  };
  return {p.xy(), unit(ax), unit(ay), {std::abs(s.x), std::abs(s.y)}};
}

// Projections of a box on an axis: centre ± radius.
float BoxRadius(const Vec2& axis, const Vec2& ax, const Vec2& ay, Vec2 half) {
  // A box with half extents 1 and 1 reaches 1.414 along a 45 degree axis.
  return std::abs(Dot(axis, ax)) * half.x + std::abs(Dot(axis, ay)) * half.y;
}

}  // namespace

Vec2 Collider2D::WorldCenter() const { return WorldShape().center; }

bool Overlap(const Collider2D& a, const Collider2D& b) {
  const auto sa = a.WorldShape();
  const auto sb = b.WorldShape();
  const Vec2 d = sb.center - sa.center;
  if (sa.circle && sb.circle) {
    const float r = sa.radius + sb.radius;
    // Squares are compared, which spares the square root.
    return Dot(d, d) <= r * r;
  }
  if (sa.circle != sb.circle) {
    const auto& box = sa.circle ? sb : sa;
    const auto& circle = sa.circle ? sa : sb;
    const Vec2 rel = circle.center - box.center;
    // Clamping the circle's centre in the box's own axes gives the nearest point of the box. With
    // half extents 1 and a circle of radius 2 at distance 3 along x, the gap is 2, so they touch.
    const float lx = std::clamp(Dot(rel, box.axisX), -box.half.x, box.half.x);
    const float ly = std::clamp(Dot(rel, box.axisY), -box.half.y, box.half.y);
    const Vec2 closest = box.center + box.axisX * lx + box.axisY * ly;
    const Vec2 gap = circle.center - closest;
    return Dot(gap, gap) <= circle.radius * circle.radius;
  }
  // Two boxes: separating axes are the four edge normals.
  for (const Vec2 axis : {sa.axisX, sa.axisY, sb.axisX, sb.axisY}) {
    // One axis with a gap proves the boxes apart: two unit boxes side by side, 1.2 between
    // centres, fail since 1.2 exceeds 0.5 + 0.5.
    const float dist = std::abs(Dot(d, axis));
    if (dist >
        BoxRadius(axis, sa.axisX, sa.axisY, sa.half) + BoxRadius(axis, sb.axisX, sb.axisY, sb.half))
      return false;
  }
  return true;
}

bool Collider2D::Overlaps(const Collider2D& other) const { return Overlap(*this, other); }

Collider2D::Shape BoxCollider2D::WorldShape() const {
  const Frame f = WorldFrame(*this, offset);
  Shape s;
  s.center = f.center;
  s.axisX = f.axisX;
  s.axisY = f.axisY;
  s.half = {size.x * f.scale.x / 2, size.y * f.scale.y / 2};
  return s;
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
  const Shape s = WorldShape();
  const Vec2 rel = world - s.center;
  return std::abs(Dot(rel, s.axisX)) <= s.half.x && std::abs(Dot(rel, s.axisY)) <= s.half.y;
}

Collider2D::Shape CircleCollider2D::WorldShape() const {
  const Frame f = WorldFrame(*this, offset);
  Shape s;
  s.circle = true;
  s.center = f.center;
  // The larger scale wins, so the shape stays a circle: radius 0.5 under scale (2, 3) becomes 1.5.
  s.radius = radius * std::max(f.scale.x, f.scale.y);
  return s;
}

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
  const Shape s = WorldShape();
  const Vec2 d = world - s.center;
  return Dot(d, d) <= s.radius * s.radius;
}

}  // namespace engine
