#pragma once
// The rolling pin: it stays centred across the screen and follows the finger up and
// down, never further than `clampY` from its parent's origin.
#include "engine/core/component.hpp"
#include "engine/ui/pointer_events.hpp"

class Stick : public engine::Component, public engine::IDragHandler {
 public:
  float clampY = 300;

  void OnDrag(const engine::PointerEventData& e) override;
};
