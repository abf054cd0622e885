#pragma once
// Position, rotation and scale of a scene object relative to its parent. 2D and 3D share
// it: a 2D object simply keeps z and turns about the z axis.
#include "engine/core/math.hpp"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  [[nodiscard]] Vec3 localPosition() const { return localPosition_; }
  [[nodiscard]] Quat localRotation() const { return localRotation_; }
  [[nodiscard]] Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  void SetLocalRotation(Quat q) { localRotation_ = q; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  void SetLocalEulerAngles(Vec3 degrees) {
    localRotation_ = Quat::Euler(degrees.x, degrees.y, degrees.z);
  }
  [[nodiscard]] Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }

  [[nodiscard]] Vec3 position() const;
  [[nodiscard]] Quat rotation() const;
  [[nodiscard]] Vec3 lossyScale() const;
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);
  [[nodiscard]] Vec3 eulerAngles() const { return rotation().EulerAngles(); }

  [[nodiscard]] Vec3 TransformPoint(Vec3 local) const;
  [[nodiscard]] Vec3 InverseTransformPoint(Vec3 world) const;
  void Translate(Vec3 delta) { localPosition_ = localPosition_ + delta; }
  void Rotate(Vec3 eulerDegrees) {
    localRotation_ = localRotation_ * Quat::Euler(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z);
  }

  [[nodiscard]] GameObject& gameObject() const { return owner_; }
  [[nodiscard]] Transform* parent() const;

 private:
  GameObject& owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
