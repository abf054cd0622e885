#pragma once
// Keeps the interface's edge buttons clear of an Android device's covered screen edge (a
// soft navigation bar, a camera cut-out): objects tagged "UICutoutLU" (left and upper edge)
// are held that far from the left edge, "UICutoutRD" (right and lower edge) from the right.
// The shift is one case of the edge rule (engine::EdgeAnchor): it counts as the covered
// part of that edge, and the larger of it and the safe area's inset is kept clear. Only on
// an Android device; elsewhere nothing moves. A menu opened before the device has measured
// its navigation bar (its first frame) moves them on the frame it has.
#include "engine/core/component.hpp"

class UIResize : public engine::Component {
 public:
  static constexpr const char* kLeftTag = "UICutoutLU";
  static constexpr const char* kRightTag = "UICutoutRD";

  float fSafeAreaOffset = 0;

  void Awake() override;
  // Holds every tagged object fSafeAreaOffset clear of its edge; a second call changes
  // nothing more.
  void InitUI();

 private:
  void Apply(int naviHeight);
};

// The shift for this screen: a quarter of what the cut-outs take from the width, or half
// the navigation bar's height (whole pixels), whichever is larger.
[[nodiscard]] float SafeAreaOffset(int screenWidth, float safeAreaWidth, int naviHeight);
