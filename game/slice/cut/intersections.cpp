/*
 * Turns the points and directed edges gathered during one cut into closed loops, and those into
 * the triangles of the cut face. Begin fixes a frame in the plane and empties the state, AddPoint
 * and AddEdge collect, and Close runs three steps, each working on the lists the one before left
 * behind. A point is known by its index, which the 3D list, the flat list and the face's triangles
 * share. The sign of a loop's flat area decides its role: positive bounds a region, negative is a
 * hole.
 */
#include "game/slice/cut/intersections.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Shoelace sum, positive for a loop that runs counter-clockwise in the (U, V) frame. The square
// (0,0), (1,0), (1,1), (0,1) gives twice = 0 + 1 + 1 + 0, so the area is 1; walked the other way
// it is -1.
double LoopArea(std::span<const engine::Vec2> points, std::span<const std::int32_t> loop) {
  double twice = 0;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const engine::Vec2 a = points[static_cast<std::size_t>(loop[i])];
    const engine::Vec2 b = points[static_cast<std::size_t>(loop[(i + 1) % loop.size()])];
    twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return twice / 2;
}

// Even-odd test of p against a closed loop.
bool InsideLoop(std::span<const engine::Vec2> points, std::span<const std::int32_t> loop,
                engine::Vec2 p) {
  bool inside = false;
  for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
    const engine::Vec2 a = points[static_cast<std::size_t>(loop[i])];
    const engine::Vec2 b = points[static_cast<std::size_t>(loop[j])];
    // A point level with p counts as not above it, so a vertex shared by two edges is not crossed
    // twice and a horizontal edge never reaches the division. For p = (1,1) in the square from
    // (0,0) to (2,2), the side at x = 2 toggles and the side at x = 0 does not: inside.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

}  // namespace

Intersections::Intersections(std::size_t capacity)
    : welded_(capacity * 2), triangulator_(capacity) {
  points_.reserve(capacity);
  planePoints_.reserve(capacity);
  edges_.reserve(capacity);
  loopPoints_.reserve(capacity);
  loopStarts_.reserve(16);
  loopAreas_.reserve(16);
  outgoingStarts_.reserve(capacity + 1);
  outgoing_.reserve(capacity);
  edgeUsed_.reserve(capacity);
  holeOwners_.reserve(16);
}

void Intersections::Begin(const CutPlane& plane) {
  normal_ = plane.normal;
  // U along whichever axis lies furthest from the normal, so it never degenerates.
  const engine::Vec3 n = normal_;
  // When x and y are both at least 0.6, z² is at most 1 - 0.72 = 0.28, so the last choice is well
  // away from the normal too.
  const engine::Vec3 axis = std::abs(n.x) < 0.6f   ? engine::Vec3{1, 0, 0}
                            : std::abs(n.y) < 0.6f ? engine::Vec3{0, 1, 0}
                                                   : engine::Vec3{0, 0, 1};
  u_ = engine::Normalized(engine::Cross(axis, n));
  // U, V and the normal are right-handed, so counter-clockwise in flat coordinates is
  // counter-clockwise seen from the normal; the signs of the loop areas rest on this.
  v_ = engine::Cross(n, u_);
  welded_.Clear();
  points_.clear();
  planePoints_.clear();
  edges_.clear();
  loopPoints_.clear();
  loopStarts_.clear();
  loopAreas_.clear();
  triangulator_.Clear();
  loopCount_ = holeCount_ = openEdges_ = 0;
  faceArea_ = 0;
}

int Intersections::AddPoint(engine::Vec3 position) {
  const auto next = static_cast<std::int32_t>(points_.size());
  // The candidate id is the index the point would take. Getting it back means the position is new,
  // and both lists grow together.
  const std::int32_t id = welded_.FindOrAdd(PositionKey::Of(position), next);
  if (id == next) {
    points_.push_back(position);
    planePoints_.push_back({engine::Dot(position, u_), engine::Dot(position, v_)});
  }
  return id;
}

void Intersections::AddEdge(int from, int to) {
  if (from != to) edges_.push_back({from, to});
}

// Runs once for each Begin, since chaining appends to lists that Begin empties. Cancelling comes
// first, or an opposite pair could be followed as part of a loop.
void Intersections::Close() {
  CancelOppositeEdges();
  ChainLoops();
  TriangulateLoops();
}

void Intersections::CancelOppositeEdges() {
  // Runs of edges between the same two points, whichever way round; within a run the two
  // directions cancel pairwise and what is left over stays.
  std::sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& b) {
    const auto ka = std::minmax(a.from, a.to), kb = std::minmax(b.from, b.to);
    if (ka != kb) return ka < kb;
    return a.from < b.from;
  });
  std::size_t kept = 0;
  for (std::size_t i = 0; i < edges_.size();) {
    const auto key = std::minmax(edges_[i].from, edges_[i].to);
    std::size_t forward = 0, backward = 0, j = i;
    for (; j < edges_.size() && std::minmax(edges_[j].from, edges_[j].to) == key; ++j) {
      (edges_[j].from == key.first ? forward : backward) += 1;
    }
    // key holds references into edges_[i], and the writes below may land on that very slot, so the
    // ids are copied first. At most one of the two loops writes: three forward and one backward
    // leave two forward, equal counts leave nothing.
    const Edge along{key.first, key.second}, against{key.second, key.first};
    for (std::size_t k = backward; k < forward; ++k) edges_[kept++] = along;
    for (std::size_t k = forward; k < backward; ++k) edges_[kept++] = against;
    i = j;
  }
  edges_.resize(kept);
}

void Intersections::ChainLoops() {
  const std::size_t pointCount = points_.size();
  outgoingStarts_.assign(pointCount + 1, 0);
  // Counts go one slot late so that the running sum makes entry p the start of point p's edges.
  // Points with 1, 2 and 1 outgoing edges give 0, 1, 3, 4; the fill turns that into 0, 0, 1, 3 and
  // the shift restores it.
  for (const Edge& e : edges_) ++outgoingStarts_[static_cast<std::size_t>(e.from) + 1];
  for (std::size_t p = 0; p < pointCount; ++p) outgoingStarts_[p + 1] += outgoingStarts_[p];
  outgoing_.resize(edges_.size());
  // Filled by counting each point's end down to its start, so no array of cursors is needed.
  for (std::size_t e = edges_.size(); e-- > 0;) {
    const auto from = static_cast<std::size_t>(edges_[e].from);
    const std::int32_t slot = --outgoingStarts_[from + 1];
    outgoing_[static_cast<std::size_t>(slot)] = static_cast<std::int32_t>(e);
  }
  // Each count has been counted down to the start of the point before it: shift them back.
  for (std::size_t p = 0; p < pointCount; ++p) outgoingStarts_[p] = outgoingStarts_[p + 1];
  outgoingStarts_[pointCount] = static_cast<std::int32_t>(edges_.size());
  edgeUsed_.assign(edges_.size(), 0);

  // Where several edges leave one point (loops touching there), follow the one turning
  // furthest left: it keeps the region on the left of every loop and the loops simple.
  const auto nextEdge = [this](std::int32_t arriving) -> std::int32_t {
    const Edge in = edges_[static_cast<std::size_t>(arriving)];
    const auto begin = static_cast<std::size_t>(outgoingStarts_[static_cast<std::size_t>(in.to)]);
    const auto end = static_cast<std::size_t>(outgoingStarts_[static_cast<std::size_t>(in.to) + 1]);
    const engine::Vec2 at = planePoints_[static_cast<std::size_t>(in.to)];
    const engine::Vec2 din = at - planePoints_[static_cast<std::size_t>(in.from)];
    std::int32_t best = -1;
    double bestTurn = -10;
    for (std::size_t k = begin; k < end; ++k) {
      const std::int32_t e = outgoing_[k];
      if (edgeUsed_[static_cast<std::size_t>(e)]) continue;
      const engine::Vec2 dout =
          planePoints_[static_cast<std::size_t>(edges_[static_cast<std::size_t>(e)].to)] - at;
      // Signed angle between arriving and leaving direction, from -pi to pi with left turns
      // positive, so the initial -10 lies below any result.
      const double turn =
          std::atan2(static_cast<double>(din.x) * dout.y - static_cast<double>(din.y) * dout.x,
                     static_cast<double>(din.x) * dout.x + static_cast<double>(din.y) * dout.y);
      if (best < 0 || turn > bestTurn) {
        best = e;
        bestTurn = turn;
      }
    }
    return best;
  };

  for (std::size_t first = 0; first < edges_.size(); ++first) {
    if (edgeUsed_[first]) continue;
    const auto loopStart = static_cast<std::int32_t>(loopPoints_.size());
    const std::int32_t startPoint = edges_[first].from;
    auto edge = static_cast<std::int32_t>(first);
    std::size_t length = 0;
    bool closed = false;
    while (edge >= 0) {
      edgeUsed_[static_cast<std::size_t>(edge)] = 1;
      loopPoints_.push_back(edges_[static_cast<std::size_t>(edge)].from);
      ++length;
      if (edges_[static_cast<std::size_t>(edge)].to == startPoint) {
        closed = true;
        break;
      }
      edge = nextEdge(edge);
    }
    // A chain that runs out of edges before reaching its start gives up its points, but its edges
    // stay marked as used.
    if (!closed || length < 3) {
      openEdges_ += closed ? 0 : length;
      loopPoints_.resize(static_cast<std::size_t>(loopStart));
      continue;
    }
    const double area =
        LoopArea(planePoints_, std::span(loopPoints_).subspan(static_cast<std::size_t>(loopStart)));
    // A loop without area would pass for a hole later, where whatever is not above zero is taken
    // as one.
    if (area == 0) {
      loopPoints_.resize(static_cast<std::size_t>(loopStart));
      continue;
    }
    loopStarts_.push_back(loopStart);
    loopAreas_.push_back(area);
  }
  // The closing entry lets the last loop find its end at loopStarts_[i + 1] like the others.
  loopStarts_.push_back(static_cast<std::int32_t>(loopPoints_.size()));
}

void Intersections::TriangulateLoops() {
  const std::size_t loops = loopAreas_.size();
  const auto loop = [this](std::size_t i) {
    const auto begin = static_cast<std::size_t>(loopStarts_[i]);
    const auto end = static_cast<std::size_t>(loopStarts_[i + 1]);
    return std::span<const std::int32_t>(loopPoints_).subspan(begin, end - begin);
  };
  // Each hole belongs to the smallest outer loop around it.
  holeOwners_.assign(loops, -1);
  for (std::size_t h = 0; h < loops; ++h) {
    if (loopAreas_[h] > 0) continue;
    ++holeCount_;
    // One point stands for the whole hole, which relies on loops not crossing. Inside outer loops
    // of area 100 and 4, the hole goes to the 4; with none around it, its owner stays -1 and it is
    // counted but joins no region.
    const engine::Vec2 probe = planePoints_[static_cast<std::size_t>(loop(h)[0])];
    double smallest = 0;
    for (std::size_t o = 0; o < loops; ++o) {
      if (loopAreas_[o] <= 0 || (holeOwners_[h] >= 0 && loopAreas_[o] >= smallest)) continue;
      if (!InsideLoop(planePoints_, loop(o), probe)) continue;
      holeOwners_[h] = static_cast<std::int32_t>(o);
      smallest = loopAreas_[o];
    }
  }
  for (std::size_t o = 0; o < loops; ++o) {
    if (loopAreas_[o] <= 0) continue;
    ++loopCount_;
    triangulator_.BeginRegion(planePoints_, loop(o));
    for (std::size_t h = 0; h < loops; ++h) {
      if (holeOwners_[h] == static_cast<std::int32_t>(o)) triangulator_.AddHole(loop(h));
    }
    triangulator_.FinishRegion();
  }
  loopCount_ += holeCount_;

  double area = 0;
  const std::span<const std::int32_t> triangles = triangulator_.Triangles();
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const engine::Vec2 a = planePoints_[static_cast<std::size_t>(triangles[t])];
    const engine::Vec2 b = planePoints_[static_cast<std::size_t>(triangles[t + 1])];
    const engine::Vec2 c = planePoints_[static_cast<std::size_t>(triangles[t + 2])];
    area += ((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
             (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x)) /
            2;
  }
  faceArea_ = static_cast<float>(area);
}
