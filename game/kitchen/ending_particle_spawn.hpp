#pragma once
// Celebration particles of the ending: a few bursts pop up at random places around the
// screen, and each burst flies apart and fades.
#include <string>

#include "engine/core/component.hpp"

class EndingParticleSpawn : public engine::Component {
 public:
  static constexpr int kBursts = 4;
  static constexpr float kSecondsBetweenBursts = 0.5f;

  std::string endingParticle;  // prefab path of one burst; set by the scene
  float x = 0;                 // half the spread across, a third of the screen width
  float y = 0;                 // half the spread up, a third of the screen height

  void Start() override;

 private:
  engine::Routine Spawn();
};
