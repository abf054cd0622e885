/*
 * Sums triangle areas and checks that a mesh's arrays fit together. SurfaceArea indexes the
 * vertices unchecked, so a mesh that may be malformed should pass MeshProblem first.
 */
#include "engine/mesh/mesh.hpp"

namespace engine {

float SurfaceArea(const Mesh& mesh) {
  double area = 0;
  // Adding 2 to t, rather than subtracting from the size, keeps an empty list from wrapping; a
  // trailing partial triangle is skipped.
  for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    const Vec3 a = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t])];
    const Vec3 b = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t + 1])];
    const Vec3 c = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t + 2])];
    // Half the length of the cross product is the triangle's area: (0,0,0), (1,0,0), (1,1,0) give
    // 0.5. The sum is a double so small triangles are not lost in a large total.
    area += 0.5 * static_cast<double>(Cross(b - a, c - a).Length());
  }
  return static_cast<float>(area);
}

std::string MeshProblem(const Mesh& mesh) {
  const std::size_t count = mesh.vertices.size();
  if (!mesh.normals.empty() && mesh.normals.size() != count) {
    return "normals: " + std::to_string(mesh.normals.size()) + " for " + std::to_string(count) +
           " vertices";
  }
  if (!mesh.uvs.empty() && mesh.uvs.size() != count) {
    return "uvs: " + std::to_string(mesh.uvs.size()) + " for " + std::to_string(count) +
           " vertices";
  }
  if (mesh.triangles.size() % 3 != 0) {
    return "triangles: " + std::to_string(mesh.triangles.size()) + " indices, not whole triangles";
  }
  for (std::size_t i = 0; i < mesh.triangles.size(); ++i) {
    const std::int32_t index = mesh.triangles[i];
    // With 4 vertices the valid indices are 0 to 3; a 4 at place 5 is reported as triangles[5] =
    // 4.
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
      return "triangles[" + std::to_string(i) + "] = " + std::to_string(index) + " is out of range";
    }
  }
  return {};
}

}  // namespace engine
