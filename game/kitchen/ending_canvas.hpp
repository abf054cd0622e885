#pragma once
#include <cstdint>

#include "engine/core/component.hpp"

// The ending reaction of a pizza. The ending index passes from the sauce and cutting
// steps to it: 0 to 5 the sauce painted, 6 under-baked, 7 burnt, 8 no sauce, -1 idle.
class EndingCanvas : public engine::Component {
 public:
  static inline std::int32_t endingIdx = -1;
  void OnDisable() override { endingIdx = -1; }
};
