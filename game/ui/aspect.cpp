/*
 * Adjusts the camera and the interface object once, at Start, from the screen's width divided by
 * its height.
 */
#include "game/ui/aspect.hpp"

#include "engine/core/game_object.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/camera.hpp"

float AspectOrthographicSize(float ratio, float current) {
  float size = current;
  // The tests run from wide to narrow and the last match wins: 0.5625 ends at 1.1 and 0.45 at 1.3.
  if (ratio < 0.8f) size = 0.9f;
  if (ratio < 0.6f) size = 1.1f;
  if (ratio < 0.5f) size = 1.3f;
  return size;
}

void Aspect::Start() {
  const float ratio =
      static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  if (engine::Camera* camera = engine::Camera::main())
    camera->orthographicSize = AspectOrthographicSize(ratio, camera->orthographicSize);
  if (ratio < 0.5f) {
    if (engine::GameObject* ui = UI.get()) {
      engine::Vec3 at = ui->transform().localPosition();
      at.y -= 75;
      ui->transform().SetLocalPosition(at);
    }
  }
}
