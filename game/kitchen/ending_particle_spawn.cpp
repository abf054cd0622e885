#include "game/kitchen/ending_particle_spawn.hpp"

#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "engine/resources/prefabs.hpp"
#include "engine/ui/graphic.hpp"

void EndingParticleSpawn::Start() { (void)StartRoutine(Spawn()); }

engine::Routine EndingParticleSpawn::Spawn() {
  co_await engine::Seconds(kSecondsBetweenBursts);
  const int spreadX = engine::Screen::width() / 3;
  const int spreadY = engine::Screen::height() / 3;
  x = static_cast<float>(spreadX);
  y = static_cast<float>(spreadY);
  for (int burst = 0; burst < kBursts; ++burst) {
    if (engine::GameObject* particle = engine::Prefabs::Instantiate(endingParticle, &gameObject()))
      particle->transform().SetLocalPosition(
          {static_cast<float>(engine::Random::Range(-spreadX, spreadX + 1)),
           static_cast<float>(engine::Random::Range(-spreadY, spreadY + 1)), 0});
    co_await engine::Seconds(kSecondsBetweenBursts);
  }
}

void ParticleBurst::Awake() {
  for (const auto& child : gameObject().children()) {
    const engine::Vec3 from = child->transform().localPosition();
    const float length = from.Length();
    // A piece at the centre flies upwards.
    const engine::Vec3 direction = length > 0 ? from * (1 / length) : engine::Vec3{0, 1, 0};
    auto* image = child->GetComponent<engine::Image>();
    pieces_.push_back({child.get(), from, direction, image ? image->color.a : 1});
  }
}

void ParticleBurst::OnEnable() { (void)StartRoutine(Fly()); }

void ParticleBurst::Place(const Piece& piece, float travelled, float alpha) const {
  engine::GameObject* o = piece.object.get();
  if (!o) return;
  o->transform().SetLocalPosition(piece.from + piece.direction * travelled);
  if (auto* image = o->GetComponent<engine::Image>()) image->color.a = alpha;
}

engine::Routine ParticleBurst::Fly() {
  for (float t = 0; t < lifetime; t += engine::Time::deltaTime()) {
    const float progress = t / lifetime;
    // Fast at first, then drifting, as a pop of confetti does.
    const float travelled = distance * (1 - (1 - progress) * (1 - progress));
    for (const Piece& piece : pieces_) Place(piece, travelled, piece.alpha * (1 - progress));
    co_await engine::NextFrame{};
  }
  if (destroyWhenDone) {
    engine::World::Require().Destroy(&gameObject());
    co_return;
  }
  for (const Piece& piece : pieces_) Place(piece, distance, 0);
}
