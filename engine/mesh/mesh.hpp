#pragma once
// A triangle mesh as plain arrays, the shape every 3D part of the engine shares: a renderer
// draws it, a collider wraps it, a cutter splits it.
//
//   engine::Mesh quad;
//   quad.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
//   quad.normals.assign(4, {0, 0, -1});
//   quad.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
//   quad.triangles = {0, 1, 2, 0, 2, 3};
//   float area = engine::SurfaceArea(quad);  // 1
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;  // one per vertex, or empty
  std::vector<Vec2> uvs;      // one per vertex, or empty
  // Three vertex indices per triangle, counter-clockwise seen from the side its normal faces.
  std::vector<std::int32_t> triangles;

  [[nodiscard]] std::size_t TriangleCount() const { return triangles.size() / 3; }
  void Clear() {
    vertices.clear();
    normals.clear();
    uvs.clear();
    triangles.clear();
  }
};

// The summed area of every triangle of the mesh, in its own units squared.
float SurfaceArea(const Mesh& mesh);

// Empty when the arrays agree (normals and uvs empty or one per vertex, whole triangles,
// every index in range); otherwise the first disagreement, in words.
std::string MeshProblem(const Mesh& mesh);

}  // namespace engine
