#pragma once
// Sizes an orthographic camera so that the world it shows matches a canvas (100 canvas
// units per world unit), optionally zooming out a little on screens wider than 21:9 and
// in on screens narrower than 4:3 so neither extreme crops or shrinks the scene too much.
#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "game/ui/responsive_ui_behaviour.hpp"

namespace Lumora::InteractiveCore::Utils {

// The orthographic size for a canvas `canvasHeight` units high on a screen of this ratio.
[[nodiscard]] float SyncedOrthographicSize(float canvasHeight, float screenWidth,
                                           float screenHeight, bool clampRatioMode,
                                           engine::Vec2 minRatio, engine::Vec2 maxRatio);

// The canvas is not told which camera draws it: the engine's canvases are drawn in screen
// space over every camera, so there is no world camera to hand them; the camera is sized
// to the canvas instead, which is what matching the two needs.
class CameraCanvasSync : public ResponsiveUIBehaviour {
 public:
  engine::Ref<engine::Canvas> targetCanvas;  // set by the scene; any canvas when absent
  engine::Ref<engine::Camera> targetCamera;  // its own camera
  bool clampRatioMode = false;
  engine::Vec2 minRatio{4, 3};
  engine::Vec2 maxRatio{21, 9};

  void Awake() override;
  void OnResolutionChanged() override;
};

}  // namespace Lumora::InteractiveCore::Utils
