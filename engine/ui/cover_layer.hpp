#pragma once
// A backdrop or decorative layer that covers its parent's whole rectangle (on a canvas's
// direct child: the whole screen) with its picture's own proportions, centred: cropped
// where the screen is of another shape, never stretched. The canvas fits it again whenever
// the screen changes.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class CoverLayer : public Component {
 public:
  // The picture's proportions; when empty, those of its Image's sprite, else its parent's.
  Vec2 proportions{};

  void Fit();
};

}  // namespace engine
