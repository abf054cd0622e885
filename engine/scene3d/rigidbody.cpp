/*
 * Moves a falling body once per Update, using gravity held in the run's state.
 */
#include "engine/scene3d/rigidbody.hpp"

#include "engine/core/run_context.hpp"
#include "engine/core/time.hpp"

namespace engine {
namespace {

struct Gravity3D {
  Vec3 value = Rigidbody::kDefaultGravity;
};

}  // namespace

Vec3 Rigidbody::gravity() { return RunState<Gravity3D>().value; }
void Rigidbody::SetGravity(Vec3 gravity) { RunState<Gravity3D>().value = gravity; }

void Rigidbody::Update() {
  if (!useGravity) return;
  const float dt = Time::deltaTime();
  // Velocity changes first and the move uses the new value: from rest, dt 0.1 gives -0.981, then
  // -0.0981 in y.
  velocity = velocity + gravity() * dt;
  transform().SetPosition(transform().position() + velocity * dt);
}

}  // namespace engine
