#pragma once
// Triangulates flat regions bounded by simple loops: an outer loop counter-clockwise and
// any holes inside it clockwise, convex or not, with collinear runs kept (every loop point
// is a corner of some triangle, so the face meets the pieces' edges without T-junctions).
// Holes are joined to the outer loop by bridges, then ears are clipped.
//
//   PolygonTriangulator triangulator;
//   triangulator.Clear();
//   triangulator.BeginRegion(points, outer);
//   triangulator.AddHole(hole);
//   triangulator.FinishRegion();
//   triangulator.Triangles();  // ids into points, three per triangle, counter-clockwise
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.hpp"

class PolygonTriangulator {
 public:
  explicit PolygonTriangulator(std::size_t capacity = 256);

  // Forgets every triangle made so far.
  void Clear();
  // Starts a region bounded by `outer`, a run of ids into `points` (which must outlive the
  // region), counter-clockwise.
  void BeginRegion(std::span<const engine::Vec2> points, std::span<const std::int32_t> outer);
  // A hole of the current region: a clockwise run of ids inside the outer loop.
  void AddHole(std::span<const std::int32_t> hole);
  // Triangulates the current region and appends its triangles. A loop that degenerates
  // (fewer than three corners, no area) adds nothing.
  void FinishRegion();

  [[nodiscard]] std::span<const std::int32_t> Triangles() const { return triangles_; }

 private:
  struct Node {
    std::int32_t point;  // id into the region's points
    std::int32_t prev;
    std::int32_t next;
  };
  std::int32_t LinkLoop(std::span<const std::int32_t> loop, bool reverse);
  void BridgeHole(std::int32_t holeStart);
  // `clean`: a corner of real width, not a point along a straight run that rounding has
  // bent; otherwise any corner turning left will do.
  [[nodiscard]] bool IsEar(std::int32_t node, bool clean) const;
  // Whether b is a corner of real width between a and c, not a point along a straight run.
  [[nodiscard]] bool Convex(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) const;
  // Whether p lies in the triangle a, b, c, its edges included.
  [[nodiscard]] bool Covers(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 p) const;
  void ClipEars(std::int32_t start);
  [[nodiscard]] engine::Vec2 At(std::int32_t node) const;

  std::span<const engine::Vec2> points_;
  std::vector<Node> nodes_;
  std::vector<std::int32_t> holeStarts_;
  std::int32_t outerStart_ = -1;
  double hair_ = 0;  // heights below this, in the region's units, count as flat
  std::vector<std::int32_t> triangles_;
};
