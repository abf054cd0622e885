#pragma once
// A decorative object that breathes: each time it is enabled it grows to `growthBound`,
// then swings between `growthBound` and `shrinkBound`, `approachSpeed` of scale per frame.
#include "engine/core/component.hpp"

class Pulse : public engine::Component {
 public:
  float approachSpeed = 0.02f;
  float growthBound = 2;
  float shrinkBound = 0.5f;
  float currentRatio = 1;
  bool keepGoing = true;

  void OnEnable() override;

 private:
  engine::Routine Pulsing();
};
