/*
 * Each frame turns the time spent in the animator's current state into the opacity and size of the
 * object.
 */
#include "game/kitchen/mix_particle_flash.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/ui/graphic.hpp"

namespace {

void SetAlpha(engine::GameObject& o, float alpha) {
  if (auto* image = o.GetComponent<engine::Image>()) image->color.a = alpha;
  for (const auto& child : o.children()) SetAlpha(*child, alpha);
}

}  // namespace

void ParticleFlash::Update() {
  auto* animator = gameObject().GetComponent<engine::Animator>();
  if (!animator) return;
  // Resting counts as a finished burst, which keeps the sparkles invisible between triggers.
  // Halfway through, at 0.4 of 0.8 seconds, opacity is 0.5 and scale 1.15.
  const bool resting = animator->currentState() == animator->controller().defaultState;
  const float progress =
      resting || seconds <= 0
          ? 1.0f
          : std::clamp(static_cast<float>(animator->stateTime()) / seconds, 0.0f, 1.0f);
  SetAlpha(gameObject(), 1 - progress);
  const float scale = 1 + (popScale - 1) * progress;
  transform().SetLocalScale({scale, scale, 1});
}
