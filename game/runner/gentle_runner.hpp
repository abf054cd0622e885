#pragma once
// The gentle runner for the youngest players, switched on by a grown-up in the parents'
// corner and kept in the preference store ("gentleRunner", 1 or 0; off when never set).
// Switched on: the speed stops growing at the level it has reached after kCapSeconds of
// play, every second-chance box holds a heart, and no obstacle reaches Maru within
// kShortestGapSeconds of another one. Switched off, the runner plays as it always has.
//
// The pacing works on arrivals: how many seconds from now each obstacle still on its way
// will reach Maru. The strip's obstacles ride at the strip's speed, which may still grow
// (so an arrival is a window between the earliest and the latest moment); a flying
// obstacle keeps its own horizontal speed. Called from the scene's thread only.
#include <vector>

#include "engine/core/game_object.hpp"

namespace runner {

class GentleRunner {
 public:
  static constexpr const char* kPrefKey = "gentleRunner";
  static constexpr float kCapSeconds = 13;
  static constexpr float kShortestGapSeconds = 2;

  [[nodiscard]] static bool Enabled();
  static void SetEnabled(bool on);
};

// When an obstacle reaches Maru, in seconds from now (below zero: it passed him so long ago).
struct Arrival {
  float earliest = 0;
  float latest = 0;
};

// An obstacle `distance` units ahead riding the strip, whose speed is `speedNow` and can grow
// no higher than `topSpeed` (a distance below zero: passed). A strip standing still brings
// nothing: the arrival is far away.
[[nodiscard]] Arrival ArrivalOnStrip(float distance, float speedNow, float topSpeed);
// Whether two arrivals are at least `gap` seconds apart however the speed grows.
[[nodiscard]] bool ApartBy(Arrival a, Arrival b, float gap);

// The arrivals of every shown obstacle of the running scene, the strip's and the flying ones,
// those that passed Maru included (until the strip recycles them or they fly away). `except` is
// left out (the obstacle being decided on).
[[nodiscard]] std::vector<Arrival> UpcomingArrivals(const engine::GameObject* except = nullptr);
// Whether an obstacle arriving at `arrival` keeps the gap to every upcoming one.
[[nodiscard]] bool KeepsTheGap(Arrival arrival, const engine::GameObject* except = nullptr);
// When a flying obstacle thrown now from the spawner would reach Maru.
[[nodiscard]] Arrival FlyerArrivalFromSpawner(float spawnerX, float throwSpeed);

}  // namespace runner
