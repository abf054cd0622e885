/*
 * Launches a flying obstacle by pushing its parent's physics body once at start.
 */
#include "game/runner/spawn_obstacle_obj.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/physics2d/physics2d.hpp"

void SpawnObstacleObj::Start() {
  engine::GameObject* parent = gameObject().parent();
  auto* body = parent ? parent->GetComponent<engine::Rigidbody2D>() : nullptr;
  if (!body) {
    engine::Log::Warning("SpawnObstacleObj: the flying obstacle has no body to throw");
    return;
  }
  // The push is always 20 to the left and 0 to 5 upward, so the launch is at most about 14 degrees
  // above level.
  body->AddImpulse({kThrowX, engine::Random::Range(0.0f, kHighestThrowY)});
}

// Only logs the contact; no heart is taken here.
void SpawnObstacleObj::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().name().find("mox") != std::string::npos) engine::Log::Info("hi mox");
}
