/*
 * Pictures and sounds load here with a fallback, and are put together under a step object into a
 * progress gauge and a ring of sparkles. Decoration builds on Picture and turns touches off; the
 * gauge and the sparkles draw all their artwork through it. Both return the component that the
 * step drives later: a slider whose listener passes its value to the fill picture, and an animator
 * on an object that starts hidden.
 */
#include "content/kitchen/kitchen_builders.hpp"

#include <cmath>

#include "content/ui_builders.hpp"
#include "engine/resources/resources.hpp"
#include "game/kitchen/mix_particle_flash.hpp"

namespace content::kitchen {

using engine::Color;
using engine::GameObject;

engine::Image* Picture(GameObject* object, const std::string& path, Color placeholder) {
  engine::Image* image = AddImage(object, path, placeholder);
  // The colour tints the sprite, so a loaded picture needs white to show its own colours. The
  // placeholder's alpha goes too: a 0.5 placeholder leaves a loaded picture opaque.
  if (image->sprite) image->color = Color::White();
  return image;
}

engine::Image* Decoration(GameObject* object, const std::string& path, Color placeholder) {
  engine::Image* image = Picture(object, path, placeholder);
  image->raycastTarget = false;
  return image;
}

std::shared_ptr<engine::AudioClip> Effect(const std::string& path, const char* standIn) {
  auto clip = engine::Resources::Load<engine::AudioClip>(path);
  return clip ? clip : engine::Resources::Load<engine::AudioClip>(standIn);
}

UndoRedoSounds LoadUndoRedoSounds() {
  return {.undone = Effect("Sounds/common/undo", "Sounds/common/btn_click"),
          .redone = Effect("Sounds/common/redo", "Sounds/common/btn_click"),
          .nothingLeft = Effect("Sounds/common/already_done", "Sounds/common/btn_click")};
}

engine::Slider* BuildGauge(GameObject* step, float x) {
  constexpr engine::Vec2 kCentre{0.5f, 0.5f};
  GameObject* gauge = MakeRect("slider", step, kCentre, {x, 305}, {560, 72});
  Decoration(gauge, "images/kitchen/gauge_frame", {1, 1, 1, 1});
  // The fill picture is cut from the left rather than squeezed.
  GameObject* fill = MakeRect("fill", gauge, kCentre, {0, 0}, {536, 48});
  // 536 by 48 inside the 560 by 72 frame leaves a 12-unit border all round.
  engine::Image* bar = Decoration(fill, "images/kitchen/gauge_fill", {1.0f, 0.70f, 0.25f, 1});
  bar->type = engine::Image::Type::Filled;
  bar->fillAmount = 0;
  Decoration(MakeRect("star", gauge, {1, 0.5f}, {0, 0}, {96, 96}), "images/kitchen/gauge_star",
             {1.0f, 0.85f, 0.20f, 1});
  auto* slider = gauge->AddComponent<engine::Slider>();
  slider->SetInteractable(false);  // only the step's own play fills it
  // The value is copied unscaled, so 0.25 shows a quarter of the bar. The Ref is tested because
  // the picture may be gone when the slider changes.
  slider->onValueChanged.AddListener([b = engine::Ref<engine::Image>(bar)](float value) {
    if (b) b->fillAmount = value;
  });
  return slider;
}

engine::Animator* BuildSparkles(GameObject* step, engine::Vec2 centre, engine::Vec2 frame,
                                int count, engine::Vec2 radii,
                                engine::AnimatorController controller, float flashSeconds) {
  GameObject* burst = MakeRect("particleAnim", step, {0.5f, 0.5f}, centre, frame);
  for (int i = 0; i < count; ++i) {
    // Dividing by `count` keeps the last sparkle off the first: with 10 they stand 36 degrees
    // apart, and with radii {230, 170} number 5 lands at about {-230, 0}. A count of 0 skips the
    // loop, and so the division.
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
    const engine::Vec2 place{radii.x * std::cos(a), radii.y * std::sin(a)};
    Decoration(MakeRect("sparkle" + std::to_string(i), burst, {0.5f, 0.5f}, place, {56, 56}),
               "images/common/sparkle", {1.0f, 0.97f, 0.70f, 1});
  }
  auto* animator = burst->AddComponent<engine::Animator>();
  animator->SetController(std::move(controller));
  burst->AddComponent<ParticleFlash>()->seconds = flashSeconds;
  burst->SetActive(false);
  return animator;
}

}  // namespace content::kitchen
