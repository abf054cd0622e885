#pragma once
// A 3D body: while `useGravity` is on it falls, its velocity growing by `gravity` every
// second and its object moving with it; with gravity off it stays where it is put.
#include "engine/core/component.hpp"

namespace engine {

class Rigidbody : public Component {
 public:
  static inline Vec3 gravity{0, -9.81f, 0};
  bool useGravity = false;
  Vec3 velocity{};

  void Update() override;
};

}  // namespace engine
