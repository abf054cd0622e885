/*
 * Collects the corners of an object's rectangle or sprite, or its bare position when it has
 * neither, turns them into screen pixels and takes their bounding box. Corners in a screen-space
 * canvas are pixels already; world corners go through the main camera, and without one there is no
 * result.
 */
#include "engine/ui/screen_rect.hpp"

#include <algorithm>

#include "engine/platform/platform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

Vec2 FromTopLeft(Vec2 p) { return {p.x, static_cast<float>(Screen::height()) - p.y}; }
Vec2 ToTopLeft(Vec2 p) { return {p.x, static_cast<float>(Screen::height()) - p.y}; }

std::optional<Rect> ScreenRectOf(const GameObject& object) {
  Vec3 corners[4];
  bool screenSpace = false;
  if (auto* rt = object.GetComponent<RectTransform>()) {
    Canvas* canvas = object.GetComponentInParent<Canvas>();
    if (canvas) canvas->Refresh();
    rt->GetWorldCorners(corners);
    // A rectangle with no canvas above it is also taken to be in screen pixels.
    screenSpace = !canvas || canvas->renderMode != Canvas::RenderMode::WorldSpace;
  } else if (auto* sprite = object.GetComponent<SpriteRenderer>()) {
    sprite->WorldCorners(corners);
  } else {
    const Vec3 p = object.transform().position();
    for (auto& c : corners) c = p;
  }
  if (!screenSpace) {
    Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    for (auto& c : corners) c = camera->WorldToScreenPoint(c);
  }
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (const auto& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  const float h = static_cast<float>(Screen::height());
  // The upper edge y1 becomes the top: on a screen 720 high, y from 100 to 150 gives a top of 570.
  return Rect{x0, h - y1, x1 - x0, y1 - y0};
}

}  // namespace engine
