#pragma once
// Moves the interface's edge buttons inwards on a device whose screen edge is covered (a
// camera cut-out, a soft navigation bar), once when created: objects tagged "UICutoutLU"
// (left and upper edge) move right, "UICutoutRD" (right and lower edge) move left. Only
// on an Android device; elsewhere nothing moves. A menu opened before the device has
// measured its navigation bar (its first frame) moves them on the frame it has.
#include "engine/core/component.hpp"

class UIResize : public engine::Component {
 public:
  static constexpr const char* kLeftTag = "UICutoutLU";
  static constexpr const char* kRightTag = "UICutoutRD";

  float fSafeAreaOffset = 0;

  void Awake() override;
  // Shifts every tagged object by fSafeAreaOffset; a second call shifts again.
  void InitUI();

 private:
  void Apply(int naviHeight);
};

// The shift for this screen: a quarter of what the cut-outs take from the width, or half
// the navigation bar's height (whole pixels), whichever is larger.
[[nodiscard]] float SafeAreaOffset(int screenWidth, float safeAreaWidth, int naviHeight);
