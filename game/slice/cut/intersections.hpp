#pragma once
// Where a cutting plane meets a closed mesh: the points of the cut, welded by position so
// that vertices split by seams of normals or uvs meet again, the directed edges that bound
// the positive piece's opening, and the cut face that closes it, triangulated.
//
// The cutter feeds it one cut at a time:
//   Intersections section;
//   section.Begin(plane);
//   int a = section.AddPoint(p), b = section.AddPoint(q);
//   section.AddEdge(a, b);       // as the positive piece's triangle runs along the plane
//   section.Close();             // loops, holes and the face's triangles
//   section.FaceTriangles();     // counter-clockwise seen from the plane's normal
//
// Edges that run both ways between the same two points (the plane touching the surface
// without crossing it) cancel. The loops may be non-convex and may hold holes (the section
// of a ring) or lie side by side (two pizzas at once).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.hpp"
#include "game/slice/cut/cut_plane.hpp"
#include "game/slice/cut/polygon_triangulator.hpp"
#include "game/slice/cut/welding_table.hpp"

class Intersections {
 public:
  explicit Intersections(std::size_t capacity = 256);

  // Starts the section of a new cut by `plane` (which has a direction), forgetting the last.
  void Begin(const CutPlane& plane);

  // The id of the point at `position` (on the plane), the same for every bit-identical
  // position of this cut.
  int AddPoint(engine::Vec3 position);
  // A directed edge of the positive piece's opening, from point `from` to point `to`;
  // an edge from a point to itself is ignored.
  void AddEdge(int from, int to);

  // Cancels opposite edges, chains the rest into closed loops, and triangulates the region
  // they bound. Edges that close no loop (the mesh was not closed) are left out and counted.
  void Close();

  // The parameter along the edge from a (signed distance da) to b (db) where the plane
  // crosses it; da and db have opposite signs.
  [[nodiscard]] static float EdgeParameter(float da, float db) { return da / (da - db); }

  [[nodiscard]] std::span<const engine::Vec3> Points() const { return points_; }
  // Each point in the plane's own frame: (Dot(p, U()), Dot(p, V())).
  [[nodiscard]] std::span<const engine::Vec2> PlanePoints() const { return planePoints_; }
  [[nodiscard]] engine::Vec3 U() const { return u_; }
  [[nodiscard]] engine::Vec3 V() const { return v_; }  // Cross(normal, U())
  // Three point ids per triangle of the cut face, counter-clockwise seen from the normal.
  [[nodiscard]] std::span<const std::int32_t> FaceTriangles() const {
    return triangulator_.Triangles();
  }
  [[nodiscard]] std::size_t LoopCount() const { return loopCount_; }
  [[nodiscard]] std::size_t HoleCount() const { return holeCount_; }
  [[nodiscard]] std::size_t OpenEdgeCount() const { return openEdges_; }
  [[nodiscard]] float FaceArea() const { return faceArea_; }

 private:
  struct Edge {
    std::int32_t from;
    std::int32_t to;
  };
  void CancelOppositeEdges();
  void ChainLoops();
  void TriangulateLoops();

  engine::Vec3 u_{1, 0, 0};
  engine::Vec3 v_{0, 1, 0};
  engine::Vec3 normal_{0, 0, 1};
  WeldingTable<PositionKey> welded_;
  std::vector<engine::Vec3> points_;
  std::vector<engine::Vec2> planePoints_;
  std::vector<Edge> edges_;
  // Loops as runs of point ids: loopStarts_[i] .. loopStarts_[i + 1] in loopPoints_.
  std::vector<std::int32_t> loopPoints_;
  std::vector<std::int32_t> loopStarts_;
  std::vector<double> loopAreas_;
  std::vector<std::int32_t> outgoingStarts_;
  std::vector<std::int32_t> outgoing_;
  std::vector<std::uint8_t> edgeUsed_;
  std::vector<std::int32_t> holeOwners_;
  PolygonTriangulator triangulator_;
  std::size_t loopCount_ = 0;
  std::size_t holeCount_ = 0;
  std::size_t openEdges_ = 0;
  float faceArea_ = 0;
};
