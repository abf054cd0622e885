#pragma once
// The rectangle of a user-interface element inside its parent's rectangle: anchors (a
// fraction of the parent's rectangle), a pivot (a fraction of its own) and a size offset.
// The element's position is its transform's local position; the anchored position is that
// position seen from the anchors, so layout follows the parent when the screen changes.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  [[nodiscard]] Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);
  // Centred on the anchor point with this size: the usual fixed-size element.
  void Place(Vec2 anchor, Vec2 position, Vec2 size);
  // Fills the parent, inset by `inset` on every side.
  void Stretch(float inset = 0);

  // The rectangle in local coordinates (the pivot at the origin).
  [[nodiscard]] Rect rect() const;
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec3 out[4]) const;
  // Whether a world point (z ignored) falls inside the rectangle.
  [[nodiscard]] bool ContainsWorldPoint(Vec2 world) const;

  // Only for the root of a canvas, whose size comes from the screen.
  void SetRootSize(Vec2 size) {
    isRoot_ = true;
    rootSize_ = size;
  }

 private:
  [[nodiscard]] Rect ParentRect() const;
  [[nodiscard]] Vec2 AnchorReference() const;
  bool isRoot_ = false;
  Vec2 rootSize_{};
};

}  // namespace engine
