/*
 * Checks a mesh's surface area and its consistency report on a unit square, each fault put into a
 * fresh copy.
 */
#include "engine/mesh/mesh.hpp"

#include <gtest/gtest.h>

namespace {

// Two triangles share the diagonal from vertex 0 to 2, each with area 0.5.
engine::Mesh UnitQuad() {
  engine::Mesh quad;
  quad.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  quad.normals.assign(4, {0, 0, -1});
  quad.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  quad.triangles = {0, 1, 2, 0, 2, 3};
  return quad;
}

TEST(Mesh, AreaSumsEveryTriangle) {
  engine::Mesh quad = UnitQuad();
  EXPECT_FLOAT_EQ(engine::SurfaceArea(quad), 1.0f);
  // Area grows with the square of the length: 3 * 3 * 1 = 9.
  for (auto& v : quad.vertices) v = v * 3.0f;
  EXPECT_FLOAT_EQ(engine::SurfaceArea(quad), 9.0f);
}

TEST(Mesh, ProblemNamesTheFirstDisagreement) {
  EXPECT_EQ(engine::MeshProblem(UnitQuad()), "");
  engine::Mesh badIndex = UnitQuad();
  // Four vertices allow indices 0 to 3, so 4 is the first one past the end.
  badIndex.triangles[4] = 4;
  EXPECT_EQ(engine::MeshProblem(badIndex), "triangles[4] = 4 is out of range");
  engine::Mesh badNormals = UnitQuad();
  badNormals.normals.pop_back();
  EXPECT_EQ(engine::MeshProblem(badNormals), "normals: 3 for 4 vertices");
  engine::Mesh partTriangle = UnitQuad();
  partTriangle.triangles.pop_back();
  EXPECT_EQ(engine::MeshProblem(partTriangle), "triangles: 5 indices, not whole triangles");
}

}  // namespace
