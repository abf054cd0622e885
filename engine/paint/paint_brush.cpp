/*
 * Keeps the brush's settings within range and turns its shape into a grid of opacities. Size and
 * hardness go through RenderStamp(), while colour and spacing leave the stamp alone because it
 * holds opacity only.
 */
#include "engine/paint/paint_brush.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/paint/html_color.hpp"

namespace engine {

PaintBrush::PaintBrush() { RenderStamp(); }

void PaintBrush::SetColor(Rgba8 color) {
  color_ = color;
  onColorChanged.Invoke(color_);
}

bool PaintBrush::SetHtmlColor(std::string_view html) {
  const auto parsed = ParseHtmlColor(html);
  if (!parsed) {
    Log::Warning("PaintBrush: \"" + std::string(html) +
                 "\" is not a colour of the form #RRGGBB or #RRGGBBAA; the brush keeps its colour");
    return false;
  }
  SetColor(*parsed);
  return true;
}

void PaintBrush::SetSize(float diameter) {
  size_ = std::clamp(diameter, kMinSize, kMaxSize);
  RenderStamp();
}

void PaintBrush::SetHardness(float hardness) {
  hardness_ = Clamp01(hardness);
  RenderStamp();
}

void PaintBrush::SetSpacing(float fraction) { spacing_ = std::clamp(fraction, 0.05f, 1.0f); }

// At least one pixel, so a tiny brush cannot flood a stroke with stamps: size 4 at 0.2 would give
// 0.8.
float PaintBrush::spacingPixels() const { return std::max(1.0f, size_ * spacing_); }

void PaintBrush::RenderStamp() {
  stampSide_ = static_cast<int>(std::ceil(size_));
  stamp_.assign(static_cast<std::size_t>(stampSide_) * static_cast<std::size_t>(stampSide_), 0);
  const float radius = size_ / 2;
  const float centre = static_cast<float>(stampSide_) / 2;
  for (int y = 0; y < stampSide_; ++y) {
    for (int x = 0; x < stampSide_; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - centre;
      const float dy = static_cast<float>(y) + 0.5f - centre;
      const float r = std::sqrt(dx * dx + dy * dy) / radius;
      float opacity = 1;
      if (r >= 1) {
        opacity = 0;
      } else if (r > hardness_) {
        // A hardness of 1 does not reach this division by zero, since r is below 1 here. With
        // hardness 0.6 and r 0.8, t is about 0.5 and so is the opacity.
        const float t = (r - hardness_) / (1 - hardness_);
        opacity = 1 - t * t * (3 - 2 * t);  // smooth fall to the rim
      }
      stamp_[static_cast<std::size_t>(y) * static_cast<std::size_t>(stampSide_) +
             static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(std::lround(opacity * 255));
    }
  }
}

}  // namespace engine
