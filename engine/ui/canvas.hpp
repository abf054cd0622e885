#pragma once
// The root of a user-interface tree drawn over the world. In screen space its world
// coordinates are screen pixels (origin bottom-left); its own units are those of the
// reference resolution. By default the whole reference fits inside the screen (the scale is
// the smaller of width / reference width and height / reference height), so the canvas is
// the reference plus a margin on the screen's longer side; backdrops marked `CoverLayer`
// grow over that margin, and elements marked `EdgeAnchor` keep their distance to the safe
// area's edge (engine/ui/screen_fit.hpp holds the rule itself).
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/screen_fit.hpp"

namespace engine {

class RectTransform;

class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
  // FitReference: the reference whole inside the screen. MatchWidthOrHeight: a blend of the
  // width and height factors by `matchWidthOrHeight`, for a layout that lets one side go.
  enum class ScaleMode { FitReference, MatchWidthOrHeight };
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  ScaleMode scaleMode = ScaleMode::FitReference;
  int sortingOrder = 0;
  Vec2 referenceResolution{1560, 720};
  float matchWidthOrHeight = 1;  // with MatchWidthOrHeight: 0 by width, 1 by height

  [[nodiscard]] float scaleFactor() const { return scaleFactor_; }
  // What the screen's edges lose outside the safe area, in canvas units.
  [[nodiscard]] EdgeInsets safeInsets() const { return insets_; }
  // Follows the screen size and safe area; anchored positions of the tree are kept when
  // they change, edge anchors and cover layers are placed again.
  void Refresh();
  void Awake() override;

 private:
  float scaleFactor_ = 1;
  Vec2 size_{};
  EdgeInsets insets_{};
  bool placed_ = false;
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
