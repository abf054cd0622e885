/*
 * Plain arithmetic on sizes, where each function answers empty input first so that no later
 * division meets a zero divisor.
 */
#include "engine/ui/screen_fit.hpp"

#include <algorithm>

namespace engine {

float FitScale(Vec2 reference, Vec2 screen) {
  if (reference.x <= 0 || reference.y <= 0) return 1;
  return std::min(screen.x / reference.x, screen.y / reference.y);
}

Vec2 CoverSize(Vec2 picture, Vec2 area) {
  if (picture.x <= 0 || picture.y <= 0) return area;
  // A 100 by 50 picture over a 200 by 200 area takes max(2, 4) = 4 and becomes 400 by 200,
  // overhanging at the sides.
  const float scale = std::max(area.x / picture.x, area.y / picture.y);
  return {picture.x * scale, picture.y * scale};
}

EdgeInsets SafeInsets(Rect safeArea, Vec2 screen, float scale) {
  if (scale <= 0 || safeArea.width <= 0 || safeArea.height <= 0) return {};
  const auto lost = [scale](float pixels) { return std::max(0.0f, pixels) / scale; };
  return {lost(safeArea.x), lost(screen.x - (safeArea.x + safeArea.width)), lost(safeArea.y),
          lost(screen.y - (safeArea.y + safeArea.height))};
}

}  // namespace engine
