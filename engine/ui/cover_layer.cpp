#include "engine/ui/cover_layer.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen_fit.hpp"

namespace engine {

void CoverLayer::Fit() {
  auto* rect = gameObject().GetComponent<RectTransform>();
  GameObject* parent = gameObject().parent();
  auto* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
  if (!rect || !parentRect) return;
  const Rect area = parentRect->rect();
  Vec2 picture = proportions;
  if (picture.x <= 0 || picture.y <= 0) {
    const auto* image = gameObject().GetComponent<Image>();
    if (image && image->sprite)
      picture = {static_cast<float>(image->sprite->width),
                 static_cast<float>(image->sprite->height)};
  }
  rect->pivot = {0.5f, 0.5f};
  rect->Place({0.5f, 0.5f}, {0, 0}, CoverSize(picture, {area.width, area.height}));
}

}  // namespace engine
