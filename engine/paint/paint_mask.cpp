/*
 * Computes a coverage value for each canvas pixel from its distance to the rim of a disc, which is
 * an ellipse in pixels when the canvas is not square.
 */
#include "engine/paint/paint_mask.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

PaintMask PaintMask::Disc(int width, int height, Vec2 centre, float radius) {
  PaintMask mask;
  mask.width_ = std::max(1, width);
  mask.height_ = std::max(1, height);
  mask.coverage_.assign(
      static_cast<std::size_t>(mask.width_) * static_cast<std::size_t>(mask.height_), 0);
  const float cx = centre.x * static_cast<float>(mask.width_);
  const float cy = centre.y * static_cast<float>(mask.height_);
  // The half-pixel minimum keeps a zero or negative radius from dividing by zero below.
  const float rx = std::max(radius * static_cast<float>(mask.width_), 0.5f);
  const float ry = std::max(radius * static_cast<float>(mask.height_), 0.5f);
  // The smaller radius sets the fade: on 512 x 256 with radius 0.5 it is 128, so the rim fades
  // over one pixel vertically but two horizontally.
  const float pixelsPerRadius = std::min(rx, ry);
  for (int y = 0; y < mask.height_; ++y) {
    for (int x = 0; x < mask.width_; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
      const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
      // Distance inside the rim in pixels: 0.5 on the rim itself, so the rim is half covered.
      const float inside = (1.0f - std::sqrt(dx * dx + dy * dy)) * pixelsPerRadius + 0.5f;
      mask.coverage_[static_cast<std::size_t>(y) * static_cast<std::size_t>(mask.width_) +
                     static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>(std::lround(Clamp01(inside) * 255.0f));
    }
  }
  return mask;
}

}  // namespace engine
