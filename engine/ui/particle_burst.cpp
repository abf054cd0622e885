/*
 * Records each child's start, direction and alpha once in Awake, then starts a routine on each
 * enable that places the pieces by the time passed. Every frame is worked out from those records
 * and not from the frame before, so a later enable begins again from the same places.
 */
#include "engine/ui/particle_burst.hpp"

#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

void ParticleBurst::Awake() {
  for (const auto& child : gameObject().children()) {
    const Vec3 from = child->transform().localPosition();
    const float length = from.Length();
    // A piece at the centre flies upwards.
    const Vec3 direction = length > 0 ? from * (1 / length) : Vec3{0, 1, 0};
    auto* image = child->GetComponent<Image>();
    pieces_.push_back({child.get(), from, direction, image ? image->color.a : 1});
  }
}

void ParticleBurst::OnEnable() { (void)StartRoutine(Fly()); }

void ParticleBurst::Place(const Piece& piece, float travelled, float alpha) const {
  GameObject* o = piece.object.get();
  if (!o) return;
  o->transform().SetLocalPosition(piece.from + piece.direction * travelled);
  if (auto* image = o->GetComponent<Image>()) image->color.a = alpha;
}

Routine ParticleBurst::Fly() {
  for (float t = 0; t < lifetime; t += Time::deltaTime()) {
    // Halfway through, with the default distance of 120, a piece is 90 units out at half its
    // alpha.
    const float progress = t / lifetime;
    // Fast at first, then drifting, as a pop of confetti does.
    const float travelled = distance * (1 - (1 - progress) * (1 - progress));
    for (const Piece& piece : pieces_) Place(piece, travelled, piece.alpha * (1 - progress));
    co_await NextFrame{};
  }
  if (destroyWhenDone) {
    World::Require().Destroy(&gameObject());
    co_return;
  }
  // The loop ends before progress is set to 1, so this puts the pieces exactly at full distance
  // and invisible.
  for (const Piece& piece : pieces_) Place(piece, distance, 0);
}

}  // namespace engine
