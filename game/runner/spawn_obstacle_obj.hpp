#pragma once
// On a part of each flying obstacle: when it starts it throws its parent's body to the left
// on a randomly raised path, once.
#include "engine/core/component.hpp"
#include "engine/physics2d/collider2d.hpp"

class SpawnObstacleObj : public engine::Component, public engine::ITriggerHandler2D {
 public:
  static constexpr float kThrowX = -20;
  static constexpr float kHighestThrowY = 5;

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};
