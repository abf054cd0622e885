#pragma once
// Shows more of the world on tall portrait screens: the main camera's view grows in steps
// as the screen gets narrower, and on the narrowest the given interface object is lowered
// so it stays clear of the top.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class GameObject;
}

class Aspect : public engine::Component {
 public:
  engine::Ref<engine::GameObject> UI;  // may be absent

  void Start() override;
};

// The orthographic size for a screen of ratio width ÷ height; `current` when no step applies.
[[nodiscard]] float AspectOrthographicSize(float ratio, float current);
