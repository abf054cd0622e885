#pragma once
// One side of a cut: the triangles of a mesh on that side of the plane, the cut face that
// closes it, and its surface area. Its buffers keep their capacity from cut to cut, so a
// warm cutter does not allocate.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/mesh/mesh.hpp"

struct TempMesh {
  std::vector<engine::Vec3> vertices;
  std::vector<engine::Vec3> normals;  // one per vertex when the cut mesh had normals, else empty
  std::vector<engine::Vec2> uvs;      // one per vertex when the cut mesh had uvs, else empty
  std::vector<std::int32_t> triangles;
  float surfacearea = 0;  // the summed area of its triangles, the cut face included

  explicit TempMesh(std::size_t capacity = 0);

  // Empties the arrays and the area, keeping their capacity.
  void Clear();
  [[nodiscard]] std::size_t TriangleCount() const { return triangles.size() / 3; }
  [[nodiscard]] bool Empty() const { return triangles.empty(); }

  // Replaces `target`'s arrays with this side's, reusing `target`'s storage where it is
  // large enough.
  void AssignTo(engine::Mesh& target) const;
  [[nodiscard]] engine::Mesh ToMesh() const;
};
