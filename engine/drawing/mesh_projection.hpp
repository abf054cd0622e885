#pragma once
// Turns the world's 3D meshes into screen triangles on the CPU: every triangle is moved
// into the world by its object's transform, lit per vertex by the world's one light,
// dropped when it faces away or reaches in front of the near plane, projected through
// the camera, and all of them sorted far to near.
#include <vector>

#include "engine/drawing/draw_list.hpp"

namespace engine {

class Camera;
class MeshRenderer;

// Appends the triangles of `renderers` (each with the mesh of its object's MeshFilter) to
// `out`, one DrawMesh per run of triangles that share a picture.
void ProjectMeshes(const std::vector<const MeshRenderer*>& renderers, const Camera& camera,
                   DrawList& out);

}  // namespace engine
