#pragma once
// Where a canvas may be painted: a coverage of 0 (never) to 255 (fully) per pixel. The
// default mask lets everything through; a disc mask keeps paint inside a round shape,
// its one-pixel rim partly covered so the edge is smooth.
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class PaintMask {
 public:
  PaintMask() = default;  // the whole canvas

  // A disc inside a canvas of this size: centre and radius as fractions of the canvas
  // (the rectangle it is drawn over), so a canvas shown on a square keeps a round disc.
  // A radius of 0.5 at the centre (0.5, 0.5) touches all four sides.
  [[nodiscard]] static PaintMask Disc(int width, int height, Vec2 centre, float radius);

  [[nodiscard]] bool limited() const { return !coverage_.empty(); }
  // Outside a limited mask's canvas nothing is paintable.
  [[nodiscard]] std::uint8_t coverage(int x, int y) const {
    if (!limited()) return 255;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return coverage_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                     static_cast<std::size_t>(x)];
  }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> coverage_;
};

}  // namespace engine
