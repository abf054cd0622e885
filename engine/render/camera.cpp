/*
 * Converts points between world, screen and viewport space, and turns screen positions into rays.
 * World conversions go through the camera's own axes and then scale by one factor, PixelsPerUnit()
 * or FocalPixels(), which both include Widening(). The viewport methods only rescale by the screen
 * size and hand over to the screen methods, so projection changes belong in the latter.
 */
#include "engine/render/camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"

namespace engine {

// Answers nullptr when there is no current world or it has no camera to find, so callers must
// check.
Camera* Camera::main() {
  World* world = World::Current();
  if (!world) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : world->FindComponents<Camera>()) {
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

// With a referenceAspect of 1.5 on a 600 x 800 screen, the aspect is 0.75 and the result 2. A
// reference of 0 never exceeds the aspect, which leaves the view as laid out.
float Camera::Widening() const {
  const float aspect =
      static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
  return referenceAspect > aspect ? referenceAspect / aspect : 1.0f;
}

// At size 3.6 and height 720 this is 720 / 7.2 = 100; a widening of 2 halves it to 50.
float Camera::PixelsPerUnit() const {
  return orthographicSize > 0
             ? static_cast<float>(Screen::height()) / (2 * orthographicSize * Widening())
             : 1;
}

float Camera::FocalPixels() const {
  // The clamp keeps the half angle within 0.5 to 89.5 degrees, where the tangent is positive and
  // finite. At 90 degrees it is 1, so a 720-pixel height gives 360.
  const float half = std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * kDeg2Rad / 2);
  return static_cast<float>(Screen::height()) / 2 / (half * Widening());
}

Vec3 Camera::forward() const { return transform().rotation() * Vec3{0, 0, 1}; }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 local = transform().rotation().Inverse() * (world - transform().position());
  const float halfW = static_cast<float>(Screen::width()) / 2;
  const float halfH = static_cast<float>(Screen::height()) / 2;
  if (!orthographic) {
    // A point at the eye itself has no place on the screen; keep it finite.
    const float ahead = std::abs(local.z) > 1e-6f ? local.z : 1e-6f;
    const float f = FocalPixels();
    // The depth returned is the unadjusted one, so a point behind the camera can be told by its
    // negative z.
    return {local.x / ahead * f + halfW, local.y / ahead * f + halfH, local.z};
  }
  const float ppu = PixelsPerUnit();
  return {local.x * ppu + halfW, local.y * ppu + halfH, -local.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const float halfW = static_cast<float>(Screen::width()) / 2;
  const float halfH = static_cast<float>(Screen::height()) / 2;
  if (!orthographic) {
    const float f = FocalPixels();
    // Multiplying by the depth undoes the perspective divide. At depth 0 every pixel lands on the
    // camera's position.
    const Vec3 local{(screen.x - halfW) / f * screen.z, (screen.y - halfH) / f * screen.z,
                     screen.z};
    return transform().position() + transform().rotation() * local;
  }
  const float ppu = PixelsPerUnit();
  const Vec3 local{(screen.x - halfW) / ppu, (screen.y - halfH) / ppu, screen.z};
  return transform().position() + transform().rotation() * local;
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  if (!orthographic) {
    // Depth 1 gives a point apart from the eye, which a direction needs.
    const Vec3 onePast = ScreenToWorldPoint({screen.x, screen.y, 1});
    return {transform().position(), Normalized(onePast - transform().position())};
  }
  // Orthographic rays are parallel: the origin moves with the pixel, the direction does not.
  Vec3 origin = ScreenToWorldPoint({screen.x, screen.y, 0});
  return {origin, forward()};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
  return {viewport.x * static_cast<float>(Screen::width()),
          viewport.y * static_cast<float>(Screen::height()), viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
  return {screen.x / static_cast<float>(Screen::width()),
          screen.y / static_cast<float>(Screen::height()), screen.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

Ray Camera::ViewportPointToRay(Vec3 viewport) const {
  return ScreenPointToRay(ViewportToScreenPoint(viewport).xy());
}

}  // namespace engine
