/*
 * Moves the pin in world space to the finger's height, then limits it in local space.
 */
#include "game/kitchen/dough_stick.hpp"

#include "engine/platform/platform.hpp"

void Stick::OnDrag(const engine::PointerEventData& e) {
  // A screen-space canvas: world coordinates are screen pixels.
  transform().SetPosition({static_cast<float>(engine::Screen::width() / 2), e.position.y, 0});
  // Read back because clampY counts from the parent's origin: at 300, a local height of 340
  // becomes 300.
  engine::Vec3 local = transform().localPosition();
  if (local.y > clampY)
    local.y = clampY;
  else if (local.y < -clampY)
    local.y = -clampY;
  transform().SetLocalPosition(local);
}
