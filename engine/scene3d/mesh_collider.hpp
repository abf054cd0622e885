#pragma once
// The shape a 3D body collides with, as a mesh in the object's own space. `convex` tells
// a physics step it may treat the mesh as its convex hull (a cut piece is one).
#include "engine/core/component.hpp"
#include "engine/mesh/mesh.hpp"

namespace engine {

class MeshCollider : public Component {
 public:
  Mesh sharedMesh;
  bool convex = false;
};

}  // namespace engine
