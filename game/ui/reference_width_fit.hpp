#pragma once
// Keeps a whole landscape layout on screens narrower than it was drawn for (a 4:3 or 16:10
// tablet): the canvas then scales by width, so nothing at the sides is cut off and the
// extra height goes to the space between the top and bottom rows. The backdrop is sized
// to cover the canvas with its own proportions (cropped at the sides, never stretched).
#include "engine/core/object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/ui/responsive_ui_behaviour.hpp"

class ReferenceWidthFit : public Lumora::InteractiveCore::Utils::ResponsiveUIBehaviour {
 public:
  engine::Ref<engine::Canvas> canvas;           // its own canvas when absent
  engine::Ref<engine::RectTransform> backdrop;  // may be absent
  engine::Vec2 backdropSize{1560, 720};         // the backdrop picture's proportions

  void OnResolutionChanged() override;
};

// The canvas's side match for this screen: 1 (by height) when it is at least as wide as
// the reference, else 0 (by width).
[[nodiscard]] float ReferenceWidthMatch(engine::Vec2 reference, int screenWidth, int screenHeight);
// The size that covers `area` with the proportions of `picture`.
[[nodiscard]] engine::Vec2 CoverSize(engine::Vec2 picture, engine::Vec2 area);
