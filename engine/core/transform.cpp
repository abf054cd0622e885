/*
 * Converts between local and world space by recursing through the parents up to the root. No world
 * value is cached, so a read costs in proportion to depth.
 */
#include "engine/core/transform.hpp"

#include "engine/core/game_object.hpp"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = localPosition_ + localRotation_ * Scale(local, localScale_);
  const Transform* up = parent();
  return up ? up->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Transform* up = parent();
  const Vec3 inParent = up ? up->InverseTransformPoint(world) : world;
  // Undoes TransformPoint in reverse: move, then rotation, then scale.
  const Vec3 unrotated = localRotation_.Inverse() * (inParent - localPosition_);
  // An axis scaled to 0 has no inverse; it yields 0 instead of infinity.
  auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

Vec3 Transform::position() const {
  const Transform* up = parent();
  return up ? up->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  const Transform* up = parent();
  return up ? up->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
  const Transform* up = parent();
  return up ? Scale(up->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vec3 world) {
  const Transform* up = parent();
  // Under an unrotated parent at x = 10 with scale 2, world x = 14 is stored as (14 - 10) / 2 = 2.
  localPosition_ = up ? up->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(Quat world) {
  const Transform* up = parent();
  localRotation_ = up ? up->rotation().Inverse() * world : world;
}

}  // namespace engine
