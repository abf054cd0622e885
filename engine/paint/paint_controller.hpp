#pragma once
// Holds the brush that paint surfaces paint with, so that a scene's colour buttons and
// its surfaces share one brush.
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/paint/paint_brush.hpp"

namespace engine {

class PaintController : public Component {
 public:
  [[nodiscard]] PaintBrush& brush() { return brush_; }
  [[nodiscard]] const PaintBrush& brush() const { return brush_; }
  // "#RRGGBB" or "#RRGGBBAA"; anything else is logged and the colour stays.
  bool SetBrushColor(std::string_view html) { return brush_.SetHtmlColor(html); }

 private:
  PaintBrush brush_;
};

}  // namespace engine
