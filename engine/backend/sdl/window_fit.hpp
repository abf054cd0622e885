#pragma once
// Where the game sits on a desktop: the window's first size on the display it opens on,
// and how the engine's screen lies in the window's pixels. Pure arithmetic, so the choice
// for any display can be checked without one.
#include "engine/core/math.hpp"

namespace engine::sdl {

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The share of the usable display (each side) a new window takes, and the size below
// which it never starts unless the display itself is smaller.
inline constexpr double kDisplayShare = 0.8;
inline constexpr WindowSize kReferenceWindow{1560, 720};

// The largest size of `shape`'s proportions inside `box`; a degenerate input gives {0, 0}.
[[nodiscard]] WindowSize FitShape(WindowSize shape, WindowSize box);

// A new window of `shape`'s proportions (the game's screen as start-up set it): it fills
// kDisplayShare of the usable area `usable`, but is never smaller than the shape fitted
// in kReferenceWindow, and never larger than `usable`. Sizes are in the display's window
// units (points where the system scales, else pixels). Without a usable area (0 x 0: the
// system does not tell) the shape fitted in the reference size.
[[nodiscard]] WindowSize FirstWindowSize(WindowSize shape, WindowSize usable);

// The part of a window `output` pixels large where a screen of `screen` pixels is drawn:
// the whole window when both are one size, else the screen scaled to fit and centred
// (bars on the sides left over). x, y from the window's top-left corner.
[[nodiscard]] Rect ScreenPlacement(WindowSize screen, WindowSize output);

// Converts window positions (SDL's points, y down from the top) to the engine's screen
// pixels (y up from the bottom) for a window `points` large drawn `pixels` large, whose
// engine screen `screen` is shown at `placement` of those pixels.
class PointMapping {
 public:
  PointMapping() = default;
  PointMapping(WindowSize points, WindowSize pixels, WindowSize screen, Rect placement);
  // One window whose screen is its pixels.
  PointMapping(WindowSize points, WindowSize pixels);

  [[nodiscard]] Vec2 FromWindow(float x, float y) const;
  // A touch's position as SDL gives it: 0..1 across the window each way.
  [[nodiscard]] Vec2 FromTouch(float x, float y) const;
  [[nodiscard]] Vec2 FromPixels(float x, float y) const;

 private:
  float pointsToPixelsX_ = 1, pointsToPixelsY_ = 1;
  float pixelWidth_ = 1, pixelHeight_ = 1;
  float screenHeight_ = 1;
  Rect placement_{0, 0, 1, 1};
  float pixelsToScreenX_ = 1, pixelsToScreenY_ = 1;
};

}  // namespace engine::sdl
