#pragma once
// A simple particle burst: the children of its object (pictures) fly straight out from
// its centre while they fade; then the burst removes itself, or stays spent.
#include <vector>

#include "engine/core/component.hpp"

namespace engine {

// One burst: its children fly straight out from its centre while they fade.
class ParticleBurst : public Component {
 public:
  float distance = 120;  // how far the pieces fly, in canvas units
  float lifetime = 1.2f;
  bool destroyWhenDone = true;

  void Awake() override;
  void OnEnable() override;

 private:
  struct Piece {
    Ref<GameObject> object;
    Vec3 from;
    Vec3 direction;
    float alpha;
  };
  Routine Fly();
  void Place(const Piece& piece, float travelled, float alpha) const;
  std::vector<Piece> pieces_;
};

}  // namespace engine
