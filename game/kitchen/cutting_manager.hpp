#pragma once
#include <cstdint>

#include "engine/core/component.hpp"

// Cuts the baked pizza. The baking result passes from the oven to it:
// -1 under-baked, 0 well baked, 1 burnt.
class CuttingManager : public engine::Component {
 public:
  static inline std::int32_t goodBurn = 0;
};
