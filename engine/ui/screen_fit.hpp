#pragma once
// The one rule by which a layout drawn for a reference screen meets a screen of any shape:
// the reference fits whole inside the screen (the smaller of the two scale factors), a
// backdrop grows to cover the screen with its own proportions, and what is anchored to an
// edge keeps its distance to that edge of the safe area.
#include "engine/core/math.hpp"

namespace engine {

// How far each edge of the screen is covered (a camera cut-out, a rounded corner), in the
// units of whoever asks: canvas units for a canvas.
struct EdgeInsets {
  float left = 0;
  float right = 0;
  float bottom = 0;
  float top = 0;

  friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

// The scale that puts all of `reference` inside `screen`: the smaller of width and height
// factors. 1 for an empty reference.
[[nodiscard]] float FitScale(Vec2 reference, Vec2 screen);
// The size that covers `area` with the proportions of `picture` (cropped, never stretched);
// `area` itself for a picture without size.
[[nodiscard]] Vec2 CoverSize(Vec2 picture, Vec2 area);
// What the screen's edges lose outside `safeArea` (pixels, bottom-left origin), divided by
// `scale`; a safe area that reaches past an edge loses nothing there.
[[nodiscard]] EdgeInsets SafeInsets(Rect safeArea, Vec2 screen, float scale);

}  // namespace engine
