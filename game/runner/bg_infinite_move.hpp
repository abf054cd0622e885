#pragma once
// A marker the scene may put on a background tile; the strip's controller does the moving.
#include "engine/core/component.hpp"

class BGInfiniteMove : public engine::Component {
 public:
  void Start() override {}
  void Update() override {}
};
