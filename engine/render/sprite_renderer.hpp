#pragma once
// Draws a picture in the world at its object's transform.
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/resources/assets.hpp"

namespace engine {

class SpriteRenderer : public Component {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;

  // Size in world units before the transform's scale.
  [[nodiscard]] Vec2 LocalSize() const;
  // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
  void WorldCorners(Vec3 out[4]) const;
};

// The sprite renderers of an object and all its descendants, inactive ones included, so a
// colour set on them also holds for parts that are shown later.
[[nodiscard]] std::vector<SpriteRenderer*> SpriteRenderersOf(const GameObject& root);
// Sets the colour of every renderer in the list that still exists.
void SetSpriteColors(const std::vector<Ref<SpriteRenderer>>& renderers, Color color);

}  // namespace engine
