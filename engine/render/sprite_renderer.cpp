/*
 * Works out where a sprite's rectangle lies in the world and gathers and tints groups of sprite
 * renderers.
 */
#include "engine/render/sprite_renderer.hpp"

namespace engine {

Vec2 SpriteRenderer::LocalSize() const {
  // Without a sprite or a usable scale the size is zero, and the four corners then fall on one
  // point.
  if (!sprite || sprite->pixelsPerUnit <= 0) return {};
  return {static_cast<float>(sprite->width) / sprite->pixelsPerUnit,
          static_cast<float>(sprite->height) / sprite->pixelsPerUnit};
}

void SpriteRenderer::WorldCorners(Vec3 out[4]) const {
  const Vec2 size = LocalSize();
  const Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
  // The pivot is a fraction of the size and lands on the object's origin: a sprite 2 units wide
  // with pivot 0.5 runs from -1 to 1.
  const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
  const float x1 = x0 + size.x, y1 = y0 + size.y;
  out[0] = transform().TransformPoint({x0, y0, 0});
  out[1] = transform().TransformPoint({x0, y1, 0});
  out[2] = transform().TransformPoint({x1, y1, 0});
  out[3] = transform().TransformPoint({x1, y0, 0});
}

std::vector<SpriteRenderer*> SpriteRenderersOf(const GameObject& root) {
  return root.GetComponentsInChildren<SpriteRenderer>(true);
}

void SetSpriteColors(const std::vector<Ref<SpriteRenderer>>& renderers, Color color) {
  for (const auto& ref : renderers)
    if (SpriteRenderer* renderer = ref.get()) renderer->color = color;
}

}  // namespace engine
