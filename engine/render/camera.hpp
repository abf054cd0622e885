#pragma once
// A camera at its object's transform, orthographic (2D scenes) or perspective (3D scenes).
// Screen points are pixels with the origin at the bottom-left corner; viewport points are
// the same place as fractions of the screen, 0..1. A perspective camera looks along its
// local +z with +x to the right of the screen and +y up; a screen point's z is the
// distance along that view direction.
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

  bool orthographic = true;
  float orthographicSize = 3.6f;  // half the view height in world units
  float fieldOfView = 60;         // perspective: the view's full height, in degrees
  float nearClipPlane = 0.3f;     // perspective: nothing nearer than this is drawn
  float farClipPlane = 1000;
  // The width : height the view was laid out for (0: none). On a narrower screen the view
  // grows taller by as much, so everything that was across the reference stays in view,
  // the extra shown above and below; a wider screen sees more at the sides as before.
  float referenceAspect = 0;
  Color backgroundColor{0.53f, 0.81f, 0.98f, 1};
  int depth = 0;

  [[nodiscard]] float PixelsPerUnit() const;
  // How much taller the view is than laid out: 1 unless the screen is narrower than
  // `referenceAspect`.
  [[nodiscard]] float Widening() const;
  [[nodiscard]] Vec3 WorldToScreenPoint(Vec3 world) const;
  [[nodiscard]] Vec3 ScreenToWorldPoint(Vec3 screen) const;
  [[nodiscard]] Ray ScreenPointToRay(Vec2 screen) const;
  [[nodiscard]] Vec3 WorldToViewportPoint(Vec3 world) const;
  [[nodiscard]] Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  [[nodiscard]] Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  [[nodiscard]] Vec3 ScreenToViewportPoint(Vec3 screen) const;
  // From the camera through the viewport point: for a perspective camera the ray starts
  // at the eye, so its point at the near-plane distance lies on the near plane.
  [[nodiscard]] Ray ViewportPointToRay(Vec3 viewport) const;
  // The view direction: the camera's local +z in the world.
  [[nodiscard]] Vec3 forward() const;

 private:
  // Pixels per unit of (x / depth) for a perspective camera.
  [[nodiscard]] float FocalPixels() const;
};

}  // namespace engine
