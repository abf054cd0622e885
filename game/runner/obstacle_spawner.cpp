/*
 * Runs one long routine that waits a random time and then makes a flyer as this object's child,
 * while a separate per-frame sweep destroys the children that have crossed the left or lower
 * bound. The routine follows the controller's flags: gameStop makes it idle, and gameEnd or a
 * missing controller ends it. Because the sweep does not depend on the routine, flyers are still
 * cleared after throwing has ended.
 */
#include "game/runner/obstacle_spawner.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/resources/prefabs.hpp"
#include "game/runner/game_scene_controller.hpp"
#include "game/runner/gentle_runner.hpp"
#include "game/runner/spawn_obstacle_obj.hpp"

void ObstacleSpawner::Start() {
  if (SpawnObj.empty() || !engine::Prefabs::Exists(SpawnObj)) {
    engine::Log::Error("ObstacleSpawner: no flying obstacle template \"" + SpawnObj +
                       "\"; no obstacle will fly in this run");
    return;
  }
  routine_ = StartRoutine(corSpawn());
}

engine::Routine ObstacleSpawner::corSpawn() {
  while (true) {
    const GameSceneController* controller = GameSceneController::Instance();
    if (!controller || controller->gameEnd) co_return;
    if (controller->gameStop) {
      // Without this yield the loop would spin inside a single frame for as long as the game is
      // stopped.
      co_await engine::NextFrame();
      continue;
    }
    co_await engine::Seconds(engine::Random::Range(kShortestWait, kLongestWait));
    if (runner::GentleRunner::Enabled()) {
      // Held back until it would reach Maru well apart from every other obstacle.
      while (!ClearToThrow()) {
        // Looked up again on each pass: with no controller ClearToThrow stays false, so this loop
        // needs its own way out.
        const GameSceneController* live = GameSceneController::Instance();
        if (!live || live->gameEnd) co_return;
        co_await engine::NextFrame();
      }
    }
    if (engine::GameObject* flyer = engine::Prefabs::Instantiate(SpawnObj, &gameObject())) {
      flyer->transform().SetLocalPosition({0, 0, 0});
      ++spawned_;
    }
  }
}

bool ObstacleSpawner::ClearToThrow() const {
  const GameSceneController* controller = GameSceneController::Instance();
  if (!controller || controller->gameStop) return false;
  // kThrowX is a leftward velocity of -20; the arrival estimate gets it negated, as 20.
  const float throwSpeed = -SpawnObstacleObj::kThrowX;
  return runner::KeepsTheGap(runner::FlyerArrivalFromSpawner(transform().position().x, throwSpeed));
}

void ObstacleSpawner::Update() {
  engine::World& world = engine::World::Require();
  for (const auto& child : gameObject().children()) {
    // A child can still be listed after its destruction was requested, so it is not asked for
    // twice.
    if (child->isDestroyRequested()) continue;
    const engine::Vec3 p = child->transform().position();
    if (p.x < removeLeftOfX || p.y < removeBelowY) world.Destroy(child.get());
  }
}
