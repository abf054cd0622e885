#pragma once
// A burst of sparkles over the bowl or the dough: each time its animator leaves the resting
// state (a trigger such as "framework" or "circle" was set), the sparkles pop up and fade
// out, so an effect set off again starts over.
#include "engine/core/component.hpp"

class ParticleFlash : public engine::Component {
 public:
  float seconds = 0.8f;   // how long one burst stays visible
  float popScale = 1.3f;  // how much larger it has grown when it is gone

  void Update() override;
};
