#pragma once
// On a pizza template's root: which level it is, so the cutting scene can tell the
// designed strokes of the pizza on screen.
#include <cstdint>

#include "engine/core/component.hpp"

class PizzaTemplate : public engine::Component {
 public:
  std::int32_t level = 1;
};
