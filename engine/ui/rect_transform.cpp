/*
 * Works out an element's rectangle from its parent's whenever it is asked for, so a new root size
 * shows in the sizes below without a layout pass. The chain upwards ends at a root with a set size
 * or at a parent without a rectangle, which counts as empty. Position is stored only in the
 * transform, and AnchorReference converts it to and from the anchored position.
 */
#include "engine/ui/rect_transform.hpp"

namespace engine {

Rect RectTransform::ParentRect() const {
  GameObject* parent = gameObject().parent();
  RectTransform* rt = parent ? parent->GetComponent<RectTransform>() : nullptr;
  return rt ? rt->rect() : Rect{};
}

Rect RectTransform::rect() const {
  Vec2 size = rootSize_;
  if (!isRoot_) {
    const Rect p = ParentRect();
    // In a parent 400 wide, anchors at 0.25 and 0.75 with a size offset of -20 give a width of
    // 180.
    size = {p.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            p.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
  }
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// The point in the parent's local space where the anchored position is zero: it lies between the
// two anchors, as far along as the pivot says.
Vec2 RectTransform::AnchorReference() const {
  const Rect p = ParentRect();
  const Vec2 a{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
               anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
  return {p.x + p.width * a.x, p.y + p.height * a.y};
}

Vec2 RectTransform::anchoredPosition() const {
  return transform().localPosition().xy() - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  const Vec2 p = AnchorReference() + position;
  const Vec3 local = transform().localPosition();
  transform().SetLocalPosition({p.x, p.y, local.z});
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
  anchorMin = anchorMax = anchor;
  sizeDelta = size;
  SetAnchoredPosition(position);
}

void RectTransform::Stretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  sizeDelta = {-2 * inset, -2 * inset};
  // Has to come last, since the position is worked out from the anchors and pivot set above.
  SetAnchoredPosition({0, 0});
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
  const Rect r = rect();
  out[0] = transform().TransformPoint({r.x, r.y, 0});
  out[1] = transform().TransformPoint({r.x, r.y + r.height, 0});
  out[2] = transform().TransformPoint({r.x + r.width, r.y + r.height, 0});
  out[3] = transform().TransformPoint({r.x + r.width, r.y, 0});
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
  // A rectangle scaled to nothing covers nothing (and has no inverse to map a point by).
  const Vec3 scale = transform().lossyScale();
  if (scale.x == 0 || scale.y == 0) return false;
  // The point is given the element's own depth, so for an unrotated element it lies in the
  // rectangle's plane.
  const Vec3 local =
      transform().InverseTransformPoint({world.x, world.y, transform().position().z});
  return rect().Contains(local.xy());
}

}  // namespace engine
