/*
 * Derives the camera's orthographic size from the canvas height, with an optional correction for
 * extreme screen ratios. OnResolutionChanged finds the canvas and camera if their fields are
 * empty, then hands the measurements to SyncedOrthographicSize; if either is missing, the camera
 * is left as it was.
 */
#include "game/ui/camera_canvas_sync.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "engine/ui/rect_transform.hpp"

namespace Lumora::InteractiveCore::Utils {

float SyncedOrthographicSize(float canvasHeight, float screenWidth, float screenHeight,
                             bool clampRatioMode, engine::Vec2 minRatio, engine::Vec2 maxRatio) {
  // An orthographic size is half the visible height: a canvas 720 high gives 3.6.
  const float base = canvasHeight * 0.5f / 100.0f;
  if (!clampRatioMode || screenHeight <= 0 || minRatio.y <= 0 || maxRatio.y <= 0) return base;
  const float a = screenWidth / screenHeight;
  const float wide = maxRatio.x / maxRatio.y;
  const float narrow = minRatio.x / minRatio.y;
  // Only half of the excess counts: at 2.8 against 21:9 the ratio is 1.2 times too wide, so the
  // size grows by 1.1.
  if (a > wide) return base * (1 + (a / wide - 1) * 0.5f);
  if (a < narrow) return base / (1 + (a / narrow - 1) * 0.5f);
  return base;
}

// Replaces the base class's Awake, so the first sizing waits for the inherited Start.
void CameraCanvasSync::Awake() {
  targetCamera = gameObject().GetComponent<engine::Camera>();
  if (engine::Camera* camera = targetCamera.get(); camera && camera->orthographicSize <= 0)
    camera->orthographicSize = 8;
}

void CameraCanvasSync::OnResolutionChanged() {
  if (!targetCanvas) {
    const auto canvases = engine::World::Require().FindComponents<engine::Canvas>();
    // The canvas found is kept, so later calls skip the search and the warning.
    if (!canvases.empty()) targetCanvas = canvases.front();
    engine::Log::Warning("타겟 Canvas가 지정되지 않았습니다");
  }
  if (!targetCamera) targetCamera = gameObject().GetComponent<engine::Camera>();
  engine::Canvas* canvas = targetCanvas.get();
  engine::Camera* camera = targetCamera.get();
  if (!canvas || !camera) return;
  const auto* rect = canvas->gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return;
  camera->orthographicSize = SyncedOrthographicSize(
      rect->rect().height, static_cast<float>(engine::Screen::width()),
      static_cast<float>(engine::Screen::height()), clampRatioMode, minRatio, maxRatio);
}

}  // namespace Lumora::InteractiveCore::Utils
