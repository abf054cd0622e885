/*
 * Answers whether a new obstacle may come by comparing times instead of positions. KeepsTheGap
 * gathers the arrivals of the shown obstacles through UpcomingArrivals and checks them against the
 * candidate with ApartBy. Strip obstacles get a window from ArrivalOnStrip, while flyers have a
 * single moment. Distances are taken along x from Maru, who is found through the live
 * GameSceneController.
 */
#include "game/runner/gentle_runner.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/runner/game_bg_controller.hpp"
#include "game/runner/game_scene_controller.hpp"
#include "game/runner/obstacle_obj.hpp"
#include "game/runner/obstacle_spawner.hpp"

namespace runner {
namespace {

// Far enough away to keep the gap to anything on the screen.
constexpr float kNever = 1e6f;

// The obstacle of a strip tile or of a flyer, when it is shown.
bool Shown(const engine::GameObject* obstacle) {
  return obstacle && obstacle->activeInHierarchy() && !obstacle->isDestroyRequested() &&
         obstacle->GetComponent<ObstacleObj>();
}

std::optional<float> MaruX() {
  const GameSceneController* controller = GameSceneController::Instance();
  const engine::GameObject* root = controller ? controller->playerObj.get() : nullptr;
  if (!root || root->childCount() == 0) return std::nullopt;
  return root->GetChild(0)->transform().position().x;
}

}  // namespace

bool GentleRunner::Enabled() {
  // Without a preference store the answer is off, and GetInt is not reached.
  return engine::Prefs::store() && engine::Prefs::GetInt(kPrefKey, 0) == 1;
}

void GentleRunner::SetEnabled(bool on) { engine::Prefs::SetInt(kPrefKey, on ? 1 : 0); }

Arrival ArrivalOnStrip(float distance, float speedNow, float topSpeed) {
  if (speedNow <= 0) return {kNever, kNever};
  // Passed already: at a speed no higher than now's, so no later than this.
  if (distance <= 0) return {distance / speedNow, distance / speedNow};
  // 36 units ahead at speed 8 with a top of 18 gives a window from 2 to 4.5 seconds.
  return {distance / std::max(speedNow, topSpeed), distance / speedNow};
}

bool ApartBy(Arrival a, Arrival b, float gap) {
  // The worst case decides: with a gap of 2, a window of 2 to 4.5 needs the other to start at 6.5
  // or later, or to end by 0.
  return a.earliest >= b.latest + gap || b.earliest >= a.latest + gap;
}

Arrival FlyerArrivalFromSpawner(float spawnerX, float throwSpeed) {
  const std::optional<float> maru = MaruX();
  if (!maru || throwSpeed <= 0) return {kNever, kNever};
  // A spawner level with or behind Maru gives 0 rather than a negative time.
  const float t = std::max(0.0f, spawnerX - *maru) / throwSpeed;
  return {t, t};
}

std::vector<Arrival> UpcomingArrivals(const engine::GameObject* except) {
  std::vector<Arrival> arrivals;
  const std::optional<float> maru = MaruX();
  engine::World* world = engine::World::Current();
  if (!maru || !world) return arrivals;
  for (GameBGController* strip : world->FindComponents<GameBGController>()) {
    for (const auto& tile : strip->bgObjs) {
      const engine::GameObject* t = tile.get();
      const engine::GameObject* obstacle = t && t->childCount() > 0 ? t->GetChild(0) : nullptr;
      // Compared before stepping down a level, because the strip passes the tile's direct child as
      // the exception.
      if (obstacle == except) continue;
      if (obstacle && obstacle->GetComponent<ObstacleObj>() == nullptr &&
          obstacle->childCount() > 0)
        obstacle = obstacle->GetChild(0);
      if (!Shown(obstacle)) continue;
      const float distance = obstacle->transform().position().x - *maru;
      arrivals.push_back(ArrivalOnStrip(distance, strip->moveSpeed, strip->TopSpeed()));
    }
  }
  for (ObstacleSpawner* spawner : world->FindComponents<ObstacleSpawner>()) {
    for (const auto& child : spawner->gameObject().children()) {
      const auto* body = child->GetComponent<engine::Rigidbody2D>();
      // Skipping bodies that do not move left also keeps the division below from meeting a zero
      // speed.
      if (child.get() == except || !body || body->velocity.x >= 0) continue;
      const engine::GameObject* flyer = child->childCount() > 0 ? child->GetChild(0) : nullptr;
      if (!Shown(flyer)) continue;
      const float distance = flyer->transform().position().x - *maru;
      const float t = distance / -body->velocity.x;
      arrivals.push_back({t, t});
    }
  }
  return arrivals;
}

bool KeepsTheGap(Arrival arrival, const engine::GameObject* except) {
  const auto upcoming = UpcomingArrivals(except);
  // With nothing upcoming, all_of is true and the gap counts as kept.
  return std::all_of(upcoming.begin(), upcoming.end(), [arrival](Arrival other) {
    return ApartBy(arrival, other, GentleRunner::kShortestGapSeconds);
  });
}

}  // namespace runner
