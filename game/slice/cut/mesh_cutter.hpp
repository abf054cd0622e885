#pragma once
// Splits a closed triangle mesh by a plane into two closed pieces: the triangles on each
// side, the triangles the plane crosses cut in two (positions, normals and uvs interpolated
// along the cut edges), and the cut face closing each piece. Vertices within a hair of the
// plane count as on it, so a plane through vertices or along an edge makes no slivers,
// cracks or doubled faces, and a plane that only touches the mesh does not cut it.
//
//   MeshCutter cutter(256);
//   if (cutter.SliceMesh(mesh, CutPlane::Through(point, normal))) {
//     cutter.PositiveMesh().AssignTo(bigger);   // the side the normal points to
//     cutter.NegativeMesh().AssignTo(smaller);
//   }
//
// The cutter keeps its buffers between cuts: once it has cut meshes of a size, cutting
// another of that size allocates nothing. One cutter is not for two threads at once.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/mesh/mesh.hpp"
#include "game/slice/cut/cut_plane.hpp"
#include "game/slice/cut/intersections.hpp"
#include "game/slice/cut/temp_mesh.hpp"
#include "game/slice/cut/welding_table.hpp"

class MeshCutter {
 public:
  // `capacity`: the vertices expected on each side; buffers grow past it as needed.
  explicit MeshCutter(std::size_t capacity = 256);

  // Splits `mesh` by `plane` into PositiveMesh() and NegativeMesh(), each closed by its cut
  // face and with its surfacearea. False, with both sides left empty, when the plane does
  // not cut the mesh (every triangle lies on one side or in the plane), when the plane has
  // no direction, or when the mesh's arrays disagree (logged).
  bool SliceMesh(const engine::Mesh& mesh, const CutPlane& plane);

  [[nodiscard]] const TempMesh& PositiveMesh() const { return positive_; }
  [[nodiscard]] const TempMesh& NegativeMesh() const { return negative_; }
  // The first vertex of the mesh last given to SliceMesh (the origin when it had none).
  [[nodiscard]] engine::Vec3 GetFirstVertex() const { return firstVertex_; }
  // The cut face of the last split: its points, loops, holes and area.
  [[nodiscard]] const Intersections& Section() const { return section_; }
  // How far from the plane a vertex of the last mesh may lie and still count as on it.
  [[nodiscard]] float OnPlaneTolerance() const { return tolerance_; }

 private:
  struct CutVertex {
    std::int32_t positive;  // its index in each side
    std::int32_t negative;
    std::int32_t point;  // its id in the section
  };
  bool ClassifyVertices(const engine::Mesh& mesh);
  bool SplitTriangles(const engine::Mesh& mesh);
  void SplitTriangle(const engine::Mesh& mesh, const std::int32_t (&corner)[3]);
  void AddCoplanarTriangle(const engine::Mesh& mesh, const std::int32_t (&corner)[3]);
  [[nodiscard]] engine::Vec3 Position(const engine::Mesh& mesh, std::int32_t vertex) const;
  std::int32_t SideVertex(TempMesh& side, std::vector<std::int32_t>& index,
                          const engine::Mesh& mesh, std::int32_t vertex);
  CutVertex EdgeCut(const engine::Mesh& mesh, std::int32_t a, std::int32_t b);
  std::int32_t OnPlanePoint(const engine::Mesh& mesh, std::int32_t vertex);
  void AddTriangle(TempMesh& side, std::int32_t a, std::int32_t b, std::int32_t c);
  void AddCutFaces();

  TempMesh positive_;
  TempMesh negative_;
  Intersections section_;
  std::vector<float> distance_;    // per vertex of the mesh being cut
  std::vector<std::int8_t> side_;  // +1, -1, or 0 on the plane
  std::vector<std::int32_t> positiveIndex_;
  std::vector<std::int32_t> negativeIndex_;
  WeldingTable<EdgeKey> edgeCuts_;
  std::vector<CutVertex> cutVertices_;
  std::vector<std::int32_t> facePositive_;  // per section point, its cut-face vertex
  std::vector<std::int32_t> faceNegative_;
  CutPlane plane_;
  engine::Vec3 firstVertex_{0, 0, 0};
  float tolerance_ = 0;
  bool withNormals_ = false;
  bool withUvs_ = false;
};
