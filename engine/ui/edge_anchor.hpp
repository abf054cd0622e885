#pragma once
// An element held to an edge or a corner of the screen (a home, close or check button, a
// counter): it keeps its designed distance to that edge of the safe area, so a camera
// cut-out or a covered edge moves it inwards and nothing else does. Which edges count
// follows its anchors: an anchor at 0 or 1 on an axis holds it to the left or right
// (bottom or top) edge; a centred or stretched axis is left alone. Its parent reaches the
// screen's edges (the canvas, or a rectangle filling it); the canvas places it again
// whenever the screen or its safe area changes.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/screen_fit.hpp"

namespace engine {

class EdgeAnchor : public Component {
 public:
  // Its anchored position on a screen whose safe area is the whole screen.
  Vec2 offset{};
  // Edges the device covers beyond its safe area (a navigation bar over the game), in
  // canvas units: the larger of this and the safe area's inset is kept clear on each edge.
  EdgeInsets covered{};

  // Takes the element's anchored position as its offset, then places it.
  void Hold();
  // Places it for its canvas's current safe area (none outside a canvas).
  void Refresh();
  // Places it for these safe-area insets.
  void Place(const EdgeInsets& safe);
};

}  // namespace engine
