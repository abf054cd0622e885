#pragma once
// The root of a user-interface tree drawn over the world. In screen space its world
// coordinates are screen pixels (origin bottom-left); its own units are those of the
// reference resolution, scaled so the reference height fills the screen height.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class RectTransform;

class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  Vec2 referenceResolution{1560, 720};
  float matchWidthOrHeight = 1;  // 0: scale by width, 1: by height (the game's choice)

  [[nodiscard]] float scaleFactor() const { return scaleFactor_; }
  // Follows the screen size; anchored positions of the tree are kept when it changes.
  void Refresh();
  void Awake() override;

 private:
  float scaleFactor_ = 1;
  Vec2 size_{};
};

// Fades and locks a subtree: alpha multiplies the pictures, and a group that is not
// interactable or does not block raycasts takes no touches.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace engine
