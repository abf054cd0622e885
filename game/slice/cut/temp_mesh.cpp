/*
 * Sizes, empties and copies out the buffers of one cut side; copying leaves the side itself
 * unchanged.
 */
#include "game/slice/cut/temp_mesh.hpp"

TempMesh::TempMesh(std::size_t capacity) {
  vertices.reserve(capacity);
  normals.reserve(capacity);
  uvs.reserve(capacity);
  // Three indices per triangle: a capacity of 256 makes room for 256 vertices and 768 indices.
  triangles.reserve(capacity * 3);
}

void TempMesh::Clear() {
  vertices.clear();
  normals.clear();
  uvs.clear();
  triangles.clear();
  surfacearea = 0;
}

void TempMesh::AssignTo(engine::Mesh& target) const {
  target.vertices.assign(vertices.begin(), vertices.end());
  target.normals.assign(normals.begin(), normals.end());
  target.uvs.assign(uvs.begin(), uvs.end());
  target.triangles.assign(triangles.begin(), triangles.end());
}

engine::Mesh TempMesh::ToMesh() const {
  engine::Mesh mesh;
  AssignTo(mesh);
  return mesh;
}
