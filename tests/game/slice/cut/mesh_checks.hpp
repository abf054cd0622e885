#pragma once
// Measures of closed meshes for the cutter's tests: whether every edge is shared by exactly
// two triangles running it both ways (vertices welded by position, since seams of normals
// and uvs repeat them), the volume enclosed, and the thinnest triangle.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/mesh/mesh.hpp"

namespace cut_checks {

// Empty when the mesh is closed and consistently wound; otherwise the first edge that is
// not, in words.
inline std::string OpenEdge(const engine::Mesh& mesh) {
  std::map<std::array<float, 3>, int> welded;
  std::vector<int> id(mesh.vertices.size());
  for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
    const engine::Vec3 p = mesh.vertices[v];
    id[v] =
        welded.try_emplace({p.x + 0.0f, p.y + 0.0f, p.z + 0.0f}, static_cast<int>(welded.size()))
            .first->second;
  }
  std::map<std::pair<int, int>, int> directed;
  for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    for (int k = 0; k < 3; ++k) {
      const int a = id[static_cast<std::size_t>(mesh.triangles[t + static_cast<std::size_t>(k)])];
      const int b =
          id[static_cast<std::size_t>(mesh.triangles[t + static_cast<std::size_t>((k + 1) % 3)])];
      if (a == b) return "triangle " + std::to_string(t / 3) + " repeats a corner";
      ++directed[{a, b}];
    }
  }
  for (const auto& [edge, count] : directed) {
    const auto back = directed.find({edge.second, edge.first});
    const int backCount = back == directed.end() ? 0 : back->second;
    if (count != 1 || backCount != 1) {
      std::array<float, 3> from{}, to{};
      for (const auto& [position, i] : welded) {
        if (i == edge.first) from = position;
        if (i == edge.second) to = position;
      }
      return "edge (" + std::to_string(from[0]) + ", " + std::to_string(from[1]) + ", " +
             std::to_string(from[2]) + ") -> (" + std::to_string(to[0]) + ", " +
             std::to_string(to[1]) + ", " + std::to_string(to[2]) + ") runs " +
             std::to_string(count) + " times one way and " + std::to_string(backCount) +
             " the other";
    }
  }
  return {};
}

// The volume a closed, outward-wound mesh encloses.
inline double Volume(const engine::Mesh& mesh) {
  double six = 0;
  for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    const engine::Vec3 a = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t])];
    const engine::Vec3 b = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t + 1])];
    const engine::Vec3 c = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t + 2])];
    six += static_cast<double>(a.x) *
               (static_cast<double>(b.y) * c.z - static_cast<double>(b.z) * c.y) +
           static_cast<double>(a.y) *
               (static_cast<double>(b.z) * c.x - static_cast<double>(b.x) * c.z) +
           static_cast<double>(a.z) *
               (static_cast<double>(b.x) * c.y - static_cast<double>(b.y) * c.x);
  }
  return six / 6;
}

inline double SmallestTriangleArea(const engine::Mesh& mesh) {
  double smallest = std::numeric_limits<double>::infinity();
  for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    const engine::Vec3 a = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t])];
    const engine::Vec3 b = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t + 1])];
    const engine::Vec3 c = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t + 2])];
    smallest = std::min(smallest, 0.5 * static_cast<double>(engine::Cross(b - a, c - a).Length()));
  }
  return smallest;
}

// The unit cube [0, 1]³ with a normal per face and uvs that are a linear function of the
// position, so that any point of its surface has a known uv.
inline engine::Vec2 CubeUv(engine::Vec3 p) { return {p.x + 0.5f * p.z, p.y - 0.25f * p.z}; }

inline engine::Mesh Cube() {
  engine::Mesh mesh;
  const auto face = [&mesh](engine::Vec3 origin, engine::Vec3 right, engine::Vec3 up) {
    const auto base = static_cast<std::int32_t>(mesh.vertices.size());
    const engine::Vec3 normal = engine::Normalized(engine::Cross(right, up));
    for (const engine::Vec3 p : {origin, origin + right, origin + right + up, origin + up}) {
      mesh.vertices.push_back(p);
      mesh.normals.push_back(normal);
      mesh.uvs.push_back(CubeUv(p));
    }
    for (const std::int32_t i : {0, 1, 2, 0, 2, 3}) mesh.triangles.push_back(base + i);
  };
  face({0, 0, 0}, {0, 1, 0}, {1, 0, 0});   // bottom, facing -z
  face({0, 0, 1}, {1, 0, 0}, {0, 1, 0});   // top
  face({0, 0, 0}, {1, 0, 0}, {0, 0, 1});   // front, facing -y
  face({1, 1, 0}, {-1, 0, 0}, {0, 0, 1});  // back
  face({0, 1, 0}, {0, -1, 0}, {0, 0, 1});  // left, facing -x
  face({1, 0, 0}, {0, 1, 0}, {0, 0, 1});   // right
  return mesh;
}

// Several closed meshes as one, as a template holding two pizzas would be.
inline engine::Mesh Joined(const engine::Mesh& a, const engine::Mesh& b) {
  engine::Mesh joined = a;
  const auto offset = static_cast<std::int32_t>(a.vertices.size());
  joined.vertices.insert(joined.vertices.end(), b.vertices.begin(), b.vertices.end());
  joined.normals.insert(joined.normals.end(), b.normals.begin(), b.normals.end());
  joined.uvs.insert(joined.uvs.end(), b.uvs.begin(), b.uvs.end());
  for (const std::int32_t i : b.triangles) joined.triangles.push_back(i + offset);
  return joined;
}

}  // namespace cut_checks
