#pragma once
// A 3D body: while `useGravity` is on it falls, its velocity growing by `gravity` every
// second and its object moving with it; with gravity off it stays where it is put.
#include "engine/core/component.hpp"

namespace engine {

class Rigidbody : public Component {
 public:
  // The run's gravity for 3D bodies; a run starts with kDefaultGravity.
  static constexpr Vec3 kDefaultGravity{0, -9.81f, 0};
  [[nodiscard]] static Vec3 gravity();
  static void SetGravity(Vec3 gravity);
  bool useGravity = false;
  Vec3 velocity{};

  void Update() override;
};

}  // namespace engine
