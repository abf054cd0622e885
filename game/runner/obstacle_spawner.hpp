#pragma once
// Throws flying obstacles in from the right: while the run plays, every 3 to 5 seconds it
// makes one from its template, as its own child at its own place. The final game over ends
// it for good. Flying obstacles that have left the screen are removed, so a long run does
// not pile them up. In the gentle runner a throw waits until the flyer would reach Maru at
// least GentleRunner::kShortestGapSeconds apart from every other obstacle.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

class ObstacleSpawner : public engine::Component {
 public:
  static constexpr float kShortestWait = 3;
  static constexpr float kLongestWait = 5;

  std::string SpawnObj;  // the template's resource path, set by the scene
  // Flying obstacles whose world x is below this, or whose world y is below the second,
  // are gone from the screen and removed.
  float removeLeftOfX = -20;
  float removeBelowY = -20;

  void Start() override;
  void Update() override;
  [[nodiscard]] bool spawning() const { return routine_.IsRunning(); }
  [[nodiscard]] int spawnedCount() const { return spawned_; }

 private:
  engine::Routine corSpawn();
  [[nodiscard]] bool ClearToThrow() const;
  engine::RoutineHandle routine_;
  int spawned_ = 0;
};
