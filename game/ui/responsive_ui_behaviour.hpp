#pragma once
// Base of the components that fit themselves to the screen's shape: they work out their
// layout when created and again when started (by then the scene has set their fields).
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace Lumora::InteractiveCore::Utils {

class ResponsiveUIBehaviour : public engine::Component {
 public:
  engine::Vec2 preScreenSize{0, 0};

  void Awake() override { OnResolutionChanged(); }
  void Start() override { OnResolutionChanged(); }
  virtual void OnResolutionChanged() = 0;
};

}  // namespace Lumora::InteractiveCore::Utils
