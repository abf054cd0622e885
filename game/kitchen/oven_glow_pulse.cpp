#include "game/kitchen/oven_glow_pulse.hpp"

#include "engine/core/time.hpp"

void OvenGlowPulse::Awake() { image_ = gameObject().GetComponent<engine::Image>(); }

void OvenGlowPulse::OnEnable() {
  // Each showing starts faint and brightens, so a glow that comes back is noticed again.
  if (engine::Image* image = image_.get()) image->color.a = kLowAlpha;
  (void)StartRoutine(Breathe());
}

engine::Routine OvenGlowPulse::Breathe() {
  float direction = 1;
  while (engine::Image* image = image_.get()) {
    image->color.a += direction * kAlphaPerSecond * engine::Time::deltaTime();
    if (image->color.a >= 1) {
      image->color.a = 1;
      direction = -1;
    } else if (image->color.a <= kLowAlpha) {
      image->color.a = kLowAlpha;
      direction = 1;
    }
    co_await engine::NextFrame{};
  }
}
