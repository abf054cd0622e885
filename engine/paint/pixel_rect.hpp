#pragma once
// A rectangle of whole pixels on a paint canvas, rows counted from the top.
#include <algorithm>

namespace engine {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;

  [[nodiscard]] constexpr bool empty() const { return width <= 0 || height <= 0; }
  [[nodiscard]] constexpr int right() const { return x + width; }    // one past the last
  [[nodiscard]] constexpr int bottom() const { return y + height; }  // one past the last
  [[nodiscard]] constexpr bool Contains(int px, int py) const {
    return px >= x && px < right() && py >= y && py < bottom();
  }
  constexpr bool operator==(const PixelRect&) const = default;
};

[[nodiscard]] constexpr PixelRect Intersect(PixelRect a, PixelRect b) {
  const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const int right = std::min(a.right(), b.right()), bottom = std::min(a.bottom(), b.bottom());
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

// The smallest rectangle holding both; an empty one adds nothing.
[[nodiscard]] constexpr PixelRect Union(PixelRect a, PixelRect b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

}  // namespace engine
