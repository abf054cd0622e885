#pragma once
// A coloured glow that breathes while it is shown, so a child's eye goes to it.
#include "engine/core/component.hpp"
#include "engine/ui/graphic.hpp"

class OvenGlowPulse : public engine::Component {
 public:
  static constexpr float kLowAlpha = 0.25f;
  static constexpr float kAlphaPerSecond = 2.5f;

  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine Breathe();
  engine::Ref<engine::Image> image_;
};
