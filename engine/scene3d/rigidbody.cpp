/*
 * Moves a falling body by one step per Update, with velocity changed before position.
 */
#include "engine/scene3d/rigidbody.hpp"

#include "engine/core/time.hpp"

namespace engine {

void Rigidbody::Update() {
  if (!useGravity) return;
  const float dt = Time::deltaTime();
  velocity = velocity + gravity * dt;
  transform().SetPosition(transform().position() + velocity * dt);
}

}  // namespace engine
