#pragma once
// 2D colliders. A trigger reports the colliders that begin to overlap it; a point query
// finds the collider under a point. Shapes follow their object's transform (position,
// turn about z, scale); under a screen-space canvas that is screen pixels.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Collider2D;

// Implemented by components that want to hear about trigger contacts on their object.
class ITriggerHandler2D {
 public:
  virtual ~ITriggerHandler2D() = default;
  virtual void OnTriggerEnter2D(Collider2D& other) = 0;
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

class Collider2D : public Component {
 public:
  bool isTrigger = false;
  Vec2 offset{};

  // True when the world point lies inside the shape.
  [[nodiscard]] virtual bool OverlapPoint(Vec2 world) const = 0;
  [[nodiscard]] bool Overlaps(const Collider2D& other) const;
  // Centre of the shape in world space.
  [[nodiscard]] Vec2 WorldCenter() const;

  // Live colliders are known to the physics step (derived types call these if they
  // override them).
  void OnEnable() override;
  void OnDisable() override;

 protected:
  friend bool Overlap(const Collider2D&, const Collider2D&);
  struct Shape {
    bool circle = false;
    Vec2 center;
    Vec2 axisX{1, 0}, axisY{0, 1};  // unit axes of a box
    Vec2 half;                      // half extents of a box
    float radius = 0;
  };
  [[nodiscard]] virtual Shape WorldShape() const = 0;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  [[nodiscard]] bool OverlapPoint(Vec2 world) const override;

 protected:
  [[nodiscard]] Shape WorldShape() const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  [[nodiscard]] bool OverlapPoint(Vec2 world) const override;

 protected:
  [[nodiscard]] Shape WorldShape() const override;
};

}  // namespace engine
