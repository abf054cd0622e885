#include "game/slice/cut/polygon_triangulator.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Twice the signed area of p, q, r: positive when they turn left (counter-clockwise).
double Turn(engine::Vec2 p, engine::Vec2 q, engine::Vec2 r) {
  return (static_cast<double>(q.x) - p.x) * (static_cast<double>(r.y) - p.y) -
         (static_cast<double>(q.y) - p.y) * (static_cast<double>(r.x) - p.x);
}

// Whether p lies in the triangle a, b, c (counter-clockwise), its edges included.
bool InTriangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 p) {
  return Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0;
}

}  // namespace

PolygonTriangulator::PolygonTriangulator(std::size_t capacity) {
  nodes_.reserve(capacity);
  holeStarts_.reserve(16);
  triangles_.reserve(capacity * 3);
}

void PolygonTriangulator::Clear() {
  triangles_.clear();
  nodes_.clear();
  holeStarts_.clear();
  outerStart_ = -1;
}

engine::Vec2 PolygonTriangulator::At(std::int32_t node) const {
  return points_[static_cast<std::size_t>(nodes_[static_cast<std::size_t>(node)].point)];
}

std::int32_t PolygonTriangulator::LinkLoop(std::span<const std::int32_t> loop, bool reverse) {
  if (loop.empty()) return -1;
  const auto first = static_cast<std::int32_t>(nodes_.size());
  const auto count = static_cast<std::int32_t>(loop.size());
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t point = loop[static_cast<std::size_t>(reverse ? count - 1 - i : i)];
    nodes_.push_back({point, first + (i + count - 1) % count, first + (i + 1) % count});
  }
  return first;
}

void PolygonTriangulator::BeginRegion(std::span<const engine::Vec2> points,
                                      std::span<const std::int32_t> outer) {
  points_ = points;
  nodes_.clear();
  holeStarts_.clear();
  outerStart_ = LinkLoop(outer, false);
  // Points computed on the plane lie a rounding error off the straight runs they belong
  // to; a corner lower than a hair of the region's size is such a run, never an ear tip.
  double extent = 0;
  if (!outer.empty()) {
    engine::Vec2 low = points[static_cast<std::size_t>(outer[0])], high = low;
    for (const std::int32_t id : outer) {
      const engine::Vec2 p = points[static_cast<std::size_t>(id)];
      low = {std::min(low.x, p.x), std::min(low.y, p.y)};
      high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    extent = std::max(high.x - low.x, high.y - low.y);
  }
  hair_ = 1e-7 * extent;
}

bool PolygonTriangulator::Convex(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) const {
  // Twice the area over the base is the corner's height above the line from a to c;
  // compared squared, as this runs for every corner the clipping passes.
  const double turn = Turn(a, b, c);
  const double dx = static_cast<double>(c.x) - a.x, dy = static_cast<double>(c.y) - a.y;
  return turn > 0 && turn * turn > hair_ * hair_ * (dx * dx + dy * dy);
}

bool PolygonTriangulator::Covers(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c,
                                 engine::Vec2 p) const {
  // Exact on the points as they are: points of a dense run may lie closer together than any
  // tolerance, and each of them must still be seen.
  return InTriangle(a, b, c, p);
}

void PolygonTriangulator::AddHole(std::span<const std::int32_t> hole) {
  if (outerStart_ < 0 || hole.size() < 3) return;
  holeStarts_.push_back(LinkLoop(hole, false));
}

void PolygonTriangulator::FinishRegion() {
  if (outerStart_ < 0) return;
  // Each hole is bridged from its rightmost point, the holes furthest right first, so that
  // a bridge never has to pass a hole not yet joined.
  for (std::int32_t& start : holeStarts_) {
    std::int32_t best = start;
    for (std::int32_t n = nodes_[static_cast<std::size_t>(start)].next; n != start;
         n = nodes_[static_cast<std::size_t>(n)].next) {
      const engine::Vec2 p = At(n), b = At(best);
      if (p.x > b.x || (p.x == b.x && p.y < b.y)) best = n;
    }
    start = best;
  }
  std::sort(holeStarts_.begin(), holeStarts_.end(),
            [this](std::int32_t a, std::int32_t b) { return At(a).x > At(b).x; });
  for (const std::int32_t hole : holeStarts_) BridgeHole(hole);
  ClipEars(outerStart_);
  nodes_.clear();
  holeStarts_.clear();
  outerStart_ = -1;
}

void PolygonTriangulator::BridgeHole(std::int32_t hole) {
  const engine::Vec2 m = At(hole);
  // The nearest edge of the outer loop that a ray from m towards +x meets.
  double nearestX = std::numeric_limits<double>::infinity();
  std::int32_t target = -1;
  std::int32_t n = outerStart_;
  do {
    const std::int32_t next = nodes_[static_cast<std::size_t>(n)].next;
    const engine::Vec2 a = At(n), b = At(next);
    if (a.y != b.y && std::min(a.y, b.y) <= m.y && m.y <= std::max(a.y, b.y)) {
      const double x = a.x + (static_cast<double>(m.y) - a.y) * (b.x - a.x) / (b.y - a.y);
      if (x >= m.x && x < nearestX) {
        nearestX = x;
        target = a.x > b.x ? n : next;
        if (x == a.x && m.y == a.y) target = n;
        if (x == b.x && m.y == b.y) target = next;
      }
    }
    n = next;
  } while (n != outerStart_);
  if (target < 0) return;  // the hole lies outside its outer loop: leave it out

  // A corner of the outer loop inside the triangle m, hit point, target would hide the
  // target: bridge to the one of them closest in angle to the ray instead.
  const engine::Vec2 hit{static_cast<float>(nearestX), m.y};
  const engine::Vec2 t = At(target);
  const bool upper = t.y >= m.y;
  double bestSlope = std::numeric_limits<double>::infinity();
  // When the ray meets the target itself (or runs along an edge to it) nothing can hide it.
  if (Turn(m, hit, t) != 0) {
    n = outerStart_;
    do {
      const engine::Vec2 p = At(n);
      const Node& node = nodes_[static_cast<std::size_t>(n)];
      const bool inside = upper ? InTriangle(m, hit, t, p) : InTriangle(m, t, hit, p);
      if (n != target && p.x > m.x && inside && !(p == t)) {
        const bool reflex = Turn(At(node.prev), p, At(node.next)) <= 0;
        const double slope = std::abs(static_cast<double>(p.y) - m.y) / (p.x - m.x);
        if (reflex && slope < bestSlope) {
          bestSlope = slope;
          target = n;
        }
      }
      n = node.next;
    } while (n != outerStart_);
  }

  // A point joined by an earlier bridge appears twice: take the copy whose corner opens
  // towards the hole.
  const std::int32_t point = nodes_[static_cast<std::size_t>(target)].point;
  n = outerStart_;
  do {
    const Node& node = nodes_[static_cast<std::size_t>(n)];
    if (node.point == point) {
      const engine::Vec2 a = At(n), prev = At(node.prev), next = At(node.next);
      const bool convex = Turn(prev, a, next) >= 0;
      const bool opens = convex ? (Turn(a, next, m) >= 0 && Turn(prev, a, m) >= 0)
                                : (Turn(a, next, m) >= 0 || Turn(prev, a, m) >= 0);
      if (opens) {
        target = n;
        break;
      }
    }
    n = node.next;
  } while (n != outerStart_);

  // outer ... target -> hole ... hole' -> target' ... outer
  const auto targetCopy = static_cast<std::int32_t>(nodes_.size());
  const auto holeCopy = targetCopy + 1;
  const std::int32_t afterTarget = nodes_[static_cast<std::size_t>(target)].next;
  const std::int32_t beforeHole = nodes_[static_cast<std::size_t>(hole)].prev;
  nodes_.push_back({nodes_[static_cast<std::size_t>(target)].point, holeCopy, afterTarget});
  nodes_.push_back({nodes_[static_cast<std::size_t>(hole)].point, beforeHole, targetCopy});
  nodes_[static_cast<std::size_t>(target)].next = hole;
  nodes_[static_cast<std::size_t>(hole)].prev = target;
  nodes_[static_cast<std::size_t>(afterTarget)].prev = targetCopy;
  nodes_[static_cast<std::size_t>(beforeHole)].next = holeCopy;
}

bool PolygonTriangulator::IsEar(std::int32_t ear, bool clean) const {
  const Node& node = nodes_[static_cast<std::size_t>(ear)];
  const engine::Vec2 a = At(node.prev), b = At(ear), c = At(node.next);
  if (clean ? !Convex(a, b, c) : Turn(a, b, c) <= 0) return false;
  const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
  const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
  for (std::int32_t n = nodes_[static_cast<std::size_t>(node.next)].next; n != node.prev;
       n = nodes_[static_cast<std::size_t>(n)].next) {
    const engine::Vec2 p = At(n);
    if (p.x < minX || p.x > maxX || p.y < minY || p.y > maxY) continue;
    if (p == a || p == b || p == c) continue;  // a bridge's copy of a corner
    if (Covers(a, b, c, p)) return false;
  }
  return true;
}

void PolygonTriangulator::ClipEars(std::int32_t start) {
  std::size_t remaining = 1;
  for (std::int32_t n = nodes_[static_cast<std::size_t>(start)].next; n != start;
       n = nodes_[static_cast<std::size_t>(n)].next) {
    ++remaining;
  }
  const auto clip = [this, &remaining](std::int32_t ear) {
    Node& node = nodes_[static_cast<std::size_t>(ear)];
    triangles_.push_back(nodes_[static_cast<std::size_t>(node.prev)].point);
    triangles_.push_back(node.point);
    triangles_.push_back(nodes_[static_cast<std::size_t>(node.next)].point);
    nodes_[static_cast<std::size_t>(node.prev)].next = node.next;
    nodes_[static_cast<std::size_t>(node.next)].prev = node.prev;
    --remaining;
    return node.next;
  };

  std::int32_t ear = start;
  std::int32_t stop = ear;
  while (remaining > 3) {
    const std::int32_t next = nodes_[static_cast<std::size_t>(ear)].next;
    if (IsEar(ear, true)) {
      // Moving on past the next corner spreads the ears round the loop instead of fanning.
      ear = nodes_[static_cast<std::size_t>(clip(ear))].next;
      stop = ear;
      continue;
    }
    ear = next;
    if (ear != stop) continue;
    // A whole lap without a clean ear: the loop is a thin sliver lined with points closer
    // together than rounding can tell straight from bent (a cut close to where earlier cuts
    // crossed). Take any ear that turns left; failing that, as when rounding has made the
    // loop touch itself, the corner whose triangle hides the fewest points, so the face
    // still closes.
    std::int32_t best = -1;
    std::int32_t n = ear;
    do {
      if (IsEar(n, false)) {
        best = n;
        break;
      }
      n = nodes_[static_cast<std::size_t>(n)].next;
    } while (n != ear);
    if (best < 0) {
      std::size_t fewest = std::numeric_limits<std::size_t>::max();
      do {
        const Node& node = nodes_[static_cast<std::size_t>(n)];
        const engine::Vec2 a = At(node.prev), b = At(n), c = At(node.next);
        if (Turn(a, b, c) > 0) {
          std::size_t hidden = 0;
          for (std::int32_t o = nodes_[static_cast<std::size_t>(node.next)].next; o != node.prev;
               o = nodes_[static_cast<std::size_t>(o)].next) {
            const engine::Vec2 p = At(o);
            if (!(p == a || p == b || p == c) && Covers(a, b, c, p)) ++hidden;
          }
          if (hidden < fewest) {
            fewest = hidden;
            best = n;
          }
        }
        n = node.next;
      } while (n != ear);
    }
    if (best < 0) return;  // nothing but straight runs and spikes left: no area to cover
    ear = clip(best);
    stop = ear;
  }
  const Node& last = nodes_[static_cast<std::size_t>(ear)];
  if (Turn(At(last.prev), At(ear), At(last.next)) > 0) clip(ear);
}
