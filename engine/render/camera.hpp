#pragma once
// An orthographic camera looking down -z at the world. Screen points are pixels with the
// origin at the bottom-left corner.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

struct Ray {
  Vec3 origin;
  Vec3 direction;
};

class Camera : public Component {
 public:
  // The first enabled camera tagged "MainCamera", else the first enabled camera.
  [[nodiscard]] static Camera* main();

  float orthographicSize = 3.6f;  // half the view height in world units
  Color backgroundColor{0.53f, 0.81f, 0.98f, 1};
  int depth = 0;

  [[nodiscard]] float PixelsPerUnit() const;
  [[nodiscard]] Vec3 WorldToScreenPoint(Vec3 world) const;
  [[nodiscard]] Vec3 ScreenToWorldPoint(Vec3 screen) const;
  [[nodiscard]] Ray ScreenPointToRay(Vec2 screen) const;
};

}  // namespace engine
