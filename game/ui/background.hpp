#pragma once
// A background placed in several scenes that exists once: the first one started stays
// across scene loads, any later one removes itself.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

class Background : public engine::Component {
 public:
  static engine::Ref<Background>& instance();
  void Start() override;
};
