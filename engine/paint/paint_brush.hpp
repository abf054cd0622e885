#pragma once
// A round soft brush: a colour, a diameter in canvas pixels, a hard core that fades to
// nothing at the rim, and the spacing of its stamps along a stroke. Its stamp (the
// opacity of each pixel it covers) is rendered again whenever its shape changes, and
// colour listeners hear every colour change.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/paint/rgba8.hpp"

namespace engine {

class PaintBrush {
 public:
  static constexpr float kMinSize = 1;
  static constexpr float kMaxSize = 1024;

  PaintBrush();

  [[nodiscard]] Rgba8 color() const { return color_; }
  void SetColor(Rgba8 color);
  // "#RRGGBB" or "#RRGGBBAA". Other text is logged and the colour stays as it was.
  bool SetHtmlColor(std::string_view html);
  Event<Rgba8> onColorChanged;

  [[nodiscard]] float size() const { return size_; }
  void SetSize(float diameter);  // clamped to kMinSize..kMaxSize
  // The fraction of the radius painted at full opacity before the fade (0..1).
  [[nodiscard]] float hardness() const { return hardness_; }
  void SetHardness(float hardness);
  // Distance between stamps as a fraction of the diameter; small enough that the hard
  // core of neighbouring stamps overlaps, so a stroke has no gaps.
  [[nodiscard]] float spacing() const { return spacing_; }
  void SetSpacing(float fraction);  // clamped to 0.05..1
  [[nodiscard]] float spacingPixels() const;

  // The stamp: stampSide() x stampSide() opacities (0..255), rows from the top; its
  // centre is at (stampSide() / 2, stampSide() / 2).
  [[nodiscard]] int stampSide() const { return stampSide_; }
  [[nodiscard]] const std::vector<std::uint8_t>& stamp() const { return stamp_; }

 private:
  void RenderStamp();
  Rgba8 color_{0, 0, 0, 255};
  float size_ = 48;
  float hardness_ = 0.6f;
  float spacing_ = 0.2f;
  int stampSide_ = 0;
  std::vector<std::uint8_t> stamp_;
};

}  // namespace engine
