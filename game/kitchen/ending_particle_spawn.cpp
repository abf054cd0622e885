/*
 * Sets off particles one at a time around this object, with the same wait before the first and
 * after each.
 */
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
  // Whole pixels for the spread, any place within it (both edges included) for a burst.
  x = static_cast<float>(engine::Screen::width() / 3);
  // Integer division drops the remainder: a height of 1000 gives 333, so bursts fall between -333
  // and 333.
  y = static_cast<float>(engine::Screen::height() / 3);
  for (int burst = 0; burst < kBursts; ++burst) {
    // A particle that cannot be made is skipped, but its turn and its wait still count.
    if (engine::GameObject* particle = engine::Prefabs::Instantiate(endingParticle, &gameObject()))
      particle->transform().SetLocalPosition(
          {engine::Random::Range(-x, x), engine::Random::Range(-y, y), 0});
    co_await engine::Seconds(kSecondsBetweenBursts);
  }
}
