/*
 * Moves objects with the left and right tags in from the screen edges on Android, by an offset
 * worked out from the safe area and the navigation bar height. Awake applies it at once if the
 * device has started, or else from a routine that waits for that; elsewhere nothing is moved.
 */
#include "game/ui/ui_resize.hpp"

#include <algorithm>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "engine/ui/edge_anchor.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/services/app/android/android_bridge.hpp"
#include "game/services/app/android/lumo_android_application.hpp"
#include "game/services/app/lumo_application.hpp"

// The larger of the two wins, they are not added: width 2400, safe width 2200 and bar 126 give
// max(50, 63) = 63.
float SafeAreaOffset(int screenWidth, float safeAreaWidth, int naviHeight) {
  const float navi = static_cast<float>(naviHeight / 2);  // the whole part of height × 0.5
  const float inset = (static_cast<float>(screenWidth) - safeAreaWidth) * 0.25f;
  return std::max(inset, navi);
}

void UIResize::Awake() {
  using Lumora::Util::LumoAndroidApplication;
  auto* android =
      dynamic_cast<LumoAndroidApplication*>(Lumora::Util::LumoApplication::Instance()->application);
  // A menu opened before the application's first frame asks the device directly.
  if (!android && Lumora::Util::AndroidBridge::Current())
    android = LumoAndroidApplication::Instance();
  if (!android) return;
  engine::Ref<LumoAndroidApplication> platform = android;
  if (android->started()) {
    Apply(android->GetNaviHeight());
    return;
  }
  // The device measures its navigation bar on its first frame; the shift waits for it.
  StartRoutine([](engine::Ref<UIResize> self,
                  engine::Ref<LumoAndroidApplication> device) -> engine::Routine {
    // The refs come in as parameters because those are copied into the routine's frame, while
    // captures would die with the temporary lambda. A vanished device ends the wait too, hence
    // both checks after it.
    co_await engine::Until([device] { return !device.get() || device->started(); });
    UIResize* resize = self.get();
    LumoAndroidApplication* measured = device.get();
    if (resize && measured) resize->Apply(measured->GetNaviHeight());
  }(this, platform));
}

void UIResize::Apply(int naviHeight) {
  engine::Log::Info("UIInit nSoftNaviHeight : " + std::to_string(naviHeight / 2));
  fSafeAreaOffset =
      SafeAreaOffset(engine::Screen::width(), engine::Screen::safeArea().width, naviHeight);
  InitUI();
}

void UIResize::InitUI() {
  const engine::World& world = engine::World::Require();
  for (const auto& [tag, left] : {std::pair{kLeftTag, true}, std::pair{kRightTag, false}}) {
    for (engine::GameObject* object : world.FindAllWithTag(tag)) {
      if (!object->GetComponent<engine::RectTransform>()) continue;
      auto* edge = object->GetComponent<engine::EdgeAnchor>();
      // Hold is called only on a new anchor; the offset is assigned, not added, so applying it
      // again does not add up.
      if (!edge) {
        edge = object->AddComponent<engine::EdgeAnchor>();
        edge->Hold();
      }
      (left ? edge->covered.left : edge->covered.right) = fSafeAreaOffset;
      edge->Refresh();
    }
  }
}
