/*
 * On each resolution change, picks whether the canvas scales by width or by height, then sizes the
 * backdrop to cover the resulting canvas area.
 */
#include "game/ui/reference_width_fit.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/platform/platform.hpp"

float ReferenceWidthMatch(engine::Vec2 reference, int screenWidth, int screenHeight) {
  if (reference.y <= 0 || screenHeight <= 0) return 1;
  const float screen = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
  // The small allowance keeps rounding from failing an equal ratio. For a 1280x720 reference, a
  // 1280x800 screen (1.6 against 1.78) gives 0.
  return screen + 1e-4f >= reference.x / reference.y ? 1.0f : 0.0f;
}

engine::Vec2 CoverSize(engine::Vec2 picture, engine::Vec2 area) {
  if (picture.x <= 0 || picture.y <= 0) return area;
  // The larger scale leaves no gap: 1560x720 over 1280x960 becomes 2080x960.
  const float scale = std::max(area.x / picture.x, area.y / picture.y);
  return {picture.x * scale, picture.y * scale};
}

void ReferenceWidthFit::OnResolutionChanged() {
  if (!canvas) canvas = gameObject().GetComponent<engine::Canvas>();
  engine::Canvas* target = canvas.get();
  if (!target) return;
  target->matchWidthOrHeight = ReferenceWidthMatch(
      target->referenceResolution, engine::Screen::width(), engine::Screen::height());
  // Must come before the root's rect is read below, since the new match changes the canvas's size.
  target->Refresh();
  engine::RectTransform* cover = backdrop.get();
  const auto* root = target->gameObject().GetComponent<engine::RectTransform>();
  if (!cover || !root) return;
  const engine::Rect area = root->rect();
  cover->Place({0.5f, 0.5f}, {0, 0}, CoverSize(backdropSize, {area.width, area.height}));
}
