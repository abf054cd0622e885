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
