/*
 * Turns an element's fixed offset into an anchored position by adding the insets of the edges its
 * anchors sit on.
 */
#include "engine/ui/edge_anchor.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

void EdgeAnchor::Hold() {
  // Call this while the element is at its designed position: insets already in the position would
  // become part of the offset and be added again.
  if (auto* rect = gameObject().GetComponent<RectTransform>()) offset = rect->anchoredPosition();
  Refresh();
}

void EdgeAnchor::Refresh() {
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  Place(canvas ? canvas->safeInsets() : EdgeInsets{});
}

void EdgeAnchor::Place(const EdgeInsets& safe) {
  auto* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) return;
  const auto at = [](float lo, float hi, float edge) { return lo == edge && hi == edge; };
  // Starting from offset, not from the current position, keeps repeated calls from adding up. A
  // right-anchored element with offset.x -20, safe.right 44 and covered.right 30 lands at -64.
  Vec2 position = offset;
  if (at(rect->anchorMin.x, rect->anchorMax.x, 0)) position.x += std::max(safe.left, covered.left);
  if (at(rect->anchorMin.x, rect->anchorMax.x, 1))
    position.x -= std::max(safe.right, covered.right);
  if (at(rect->anchorMin.y, rect->anchorMax.y, 0))
    position.y += std::max(safe.bottom, covered.bottom);
  if (at(rect->anchorMin.y, rect->anchorMax.y, 1)) position.y -= std::max(safe.top, covered.top);
  rect->SetAnchoredPosition(position);
}

}  // namespace engine
