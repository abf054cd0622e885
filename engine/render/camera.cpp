#include "engine/render/camera.hpp"

#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"

namespace engine {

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

float Camera::PixelsPerUnit() const {
  return orthographicSize > 0 ? static_cast<float>(Screen::height()) / (2 * orthographicSize) : 1;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 local = transform().rotation().Inverse() * (world - transform().position());
  const float ppu = PixelsPerUnit();
  return {local.x * ppu + static_cast<float>(Screen::width()) / 2,
          local.y * ppu + static_cast<float>(Screen::height()) / 2, -local.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const float ppu = PixelsPerUnit();
  const Vec3 local{(screen.x - static_cast<float>(Screen::width()) / 2) / ppu,
                   (screen.y - static_cast<float>(Screen::height()) / 2) / ppu, screen.z};
  return transform().position() + transform().rotation() * local;
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  Vec3 origin = ScreenToWorldPoint({screen.x, screen.y, 0});
  return {origin, transform().rotation() * Vec3{0, 0, 1}};
}

}  // namespace engine
