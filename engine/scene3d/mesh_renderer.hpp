#pragma once
// A 3D object's shape and look: `MeshFilter` holds the mesh in the object's own space,
// `MeshRenderer` draws it with a material through the main camera, lit by one distant
// light and a share of ambient light.
#include <memory>

#include "engine/core/component.hpp"
#include "engine/mesh/mesh.hpp"
#include "engine/scene3d/material.hpp"

namespace engine {

class MeshFilter : public Component {
 public:
  Mesh mesh;
};

class MeshRenderer : public Component {
 public:
  std::shared_ptr<Material> material;
  // Faces seen from behind are left out; the pieces of a closed mesh hide them anyway.
  bool cullBackFaces = true;

  // The run's one light: the direction light travels in, and how much of a colour a face
  // turned away from it keeps. A run starts with the defaults below.
  static constexpr Vec3 kDefaultLightDirection{0.35f, -0.55f, 0.75f};
  static constexpr float kDefaultAmbient = 0.5f;
  [[nodiscard]] static Vec3 lightDirection();
  static void SetLightDirection(Vec3 direction);
  [[nodiscard]] static float ambient();
  static void SetAmbient(float share);
};

}  // namespace engine
