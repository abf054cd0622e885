#pragma once
// Draws a picture in the world at its object's transform.
#include <memory>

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

}  // namespace engine
