/*
 * Fits proportions into boxes and converts positions between a window and the engine's screen. One
 * scale factor, the smaller of the two side ratios, decides both the first window size and the
 * placement of the screen. PointMapping turns such a placement into fixed factors once, and its
 * window and touch conversions both go through window pixels to FromPixels.
 */
#include "engine/backend/sdl/window_fit.hpp"

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

int Round(double v) { return static_cast<int>(std::lround(v)); }

// Raises zero and negative sizes to 1, so that the divisions by these values below cannot divide
// by zero.
float Positive(int v) { return static_cast<float>(std::max(v, 1)); }

bool Empty(WindowSize s) { return s.width <= 0 || s.height <= 0; }

bool Inside(WindowSize s, WindowSize box) { return s.width <= box.width && s.height <= box.height; }

}  // namespace

WindowSize FitShape(WindowSize shape, WindowSize box) {
  if (Empty(shape) || Empty(box)) return {};
  // The tighter side decides: 1560x720 in a 1000x1000 box scales by min(0.641, 1.389), giving
  // 1000x462.
  const double scale = std::min(static_cast<double>(box.width) / shape.width,
                                static_cast<double>(box.height) / shape.height);
  // Rounding never takes a side past the box it was fitted in.
  return {std::min(Round(shape.width * scale), box.width),
          std::min(Round(shape.height * scale), box.height)};
}

WindowSize FirstWindowSize(WindowSize shape, WindowSize usable) {
  const WindowSize reference = FitShape(shape, kReferenceWindow);
  if (Empty(usable)) return reference;
  const WindowSize share =
      FitShape(shape, {Round(usable.width * kDisplayShare), Round(usable.height * kDisplayShare)});
  // Both sizes have the same proportions, so comparing widths is enough. For a 1560x720 shape on
  // 1920x1080 the share is 1536x709, so the reference 1560x720 wins. On 1366x768 the reference
  // does not fit either, and the shape is fitted to the whole area as 1366x630.
  const WindowSize wanted = share.width >= reference.width ? share : reference;
  return Inside(wanted, usable) ? wanted : FitShape(shape, usable);
}

Rect ScreenPlacement(WindowSize screen, WindowSize output) {
  const float ow = Positive(output.width), oh = Positive(output.height);
  if (Empty(screen) || screen == output) return {0, 0, ow, oh};
  const float scale =
      std::min(ow / static_cast<float>(screen.width), oh / static_cast<float>(screen.height));
  const float w = static_cast<float>(screen.width) * scale;
  const float h = static_cast<float>(screen.height) * scale;
  // Half of what is left over goes on each side: a 1560x720 screen in a 1560x1000 window lands at
  // y 140.
  return {(ow - w) / 2, (oh - h) / 2, w, h};
}

PointMapping::PointMapping(WindowSize points, WindowSize pixels, WindowSize screen, Rect placement)
    : pointsToPixelsX_(Positive(pixels.width) / Positive(points.width)),
      pointsToPixelsY_(Positive(pixels.height) / Positive(points.height)),
      pixelWidth_(Positive(pixels.width)),
      pixelHeight_(Positive(pixels.height)),
      screenHeight_(Positive(screen.height)),
      placement_(placement),
      pixelsToScreenX_(Positive(screen.width) / std::max(placement.width, 1.0f)),
      pixelsToScreenY_(Positive(screen.height) / std::max(placement.height, 1.0f)) {}

PointMapping::PointMapping(WindowSize points, WindowSize pixels)
    : PointMapping(points, pixels, pixels, ScreenPlacement(pixels, pixels)) {}

// Takes off the bars, scales, then flips y: the placement's top edge maps to the screen's height
// and its bottom edge to 0. Nothing is clamped, so a point on a bar comes out below 0 or past the
// screen's size.
Vec2 PointMapping::FromPixels(float x, float y) const {
  return {(x - placement_.x) * pixelsToScreenX_,
          screenHeight_ - (y - placement_.y) * pixelsToScreenY_};
}

Vec2 PointMapping::FromWindow(float x, float y) const {
  return FromPixels(x * pointsToPixelsX_, y * pointsToPixelsY_);
}

Vec2 PointMapping::FromTouch(float x, float y) const {
  return FromPixels(x * pixelWidth_, y * pixelHeight_);
}

}  // namespace engine::sdl
