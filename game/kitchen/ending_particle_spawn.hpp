#pragma once
// Celebration particles of the ending: a few bursts pop up at random places around the
// screen, and each burst flies apart and fades.
#include <string>
#include <vector>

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

// One burst: its children fly straight out from its centre while they fade.
class ParticleBurst : public engine::Component {
 public:
  float distance = 120;  // how far the pieces fly, in canvas units
  float lifetime = 1.2f;
  bool destroyWhenDone = true;

  void Awake() override;
  void OnEnable() override;

 private:
  struct Piece {
    engine::Ref<engine::GameObject> object;
    engine::Vec3 from;
    engine::Vec3 direction;
    float alpha;
  };
  engine::Routine Fly();
  void Place(const Piece& piece, float travelled, float alpha) const;
  std::vector<Piece> pieces_;
};
