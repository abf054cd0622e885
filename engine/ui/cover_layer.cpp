/*
 * Sizes a layer from its picture and its parent's rectangle and centres it there; Update repeats
 * this when the picture's size is no longer the one last fitted.
 */
#include "engine/ui/cover_layer.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen_fit.hpp"

namespace engine {

Vec2 CoverLayer::PictureSize() const {
  if (proportions.x > 0 && proportions.y > 0) return proportions;
  if (const auto* image = gameObject().GetComponent<Image>(); image && image->sprite)
    return {static_cast<float>(image->sprite->width), static_cast<float>(image->sprite->height)};
  if (const auto* raw = gameObject().GetComponent<RawImage>())
    if (const PixelSource* pixels = raw->pixels())
      return {static_cast<float>(pixels->PixelWidth()), static_cast<float>(pixels->PixelHeight())};
  return {};
}

void CoverLayer::Fit() {
  auto* rect = gameObject().GetComponent<RectTransform>();
  GameObject* parent = gameObject().parent();
  auto* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
  // Returning before fitted_ is set lets Update try again on later frames, as long as the
  // picture's size differs from the old value.
  if (!rect || !parentRect) return;
  const Rect area = parentRect->rect();
  const Vec2 picture = PictureSize();
  fitted_ = picture;
  Vec2 size = CoverSize(picture, {area.width, area.height});
  if (fill == Fill::Letterbox && picture.x > 0 && picture.y > 0) {
    // The smaller factor keeps the picture whole: 1920 x 1080 in a 1600 x 720 parent becomes 1280
    // x 720.
    const float scale = std::min(area.width / picture.x, area.height / picture.y);
    size = {picture.x * scale, picture.y * scale};
  }
  rect->pivot = {0.5f, 0.5f};
  rect->Place({0.5f, 0.5f}, {0, 0}, size);
}

void CoverLayer::Update() {
  // Only the picture's size is watched, so a change of fill alone needs a call to Fit.
  if (PictureSize() != fitted_) Fit();
}

}  // namespace engine
