#pragma once
// The desktop's stand-in for the system's message box and toast: a canvas of our own on
// a persistent object, drawn above every scene. An open dialog dims the screen and takes
// every touch below it, and the back key presses its cancel button; dialogs asked for while
// one is open wait their turn, as toasts do. Every text of a dialog stays inside the card: a
// long one is drawn smaller, then cut with "…". Toasts take no touches and time out in real
// time, so a paused game still loses them.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "game/services/consent/lumo_native_popup_controller.hpp"
#include "game/services/consent/lumo_native_popup_desc.hpp"
#include "game/services/platform/persistent_singleton.hpp"

namespace Lumora::Util {

class LumoNativePopupOverlay : public PersistentSingleton<LumoNativePopupOverlay> {
 public:
  static constexpr std::string_view kTypeName = "Lumora.Util.LumoNativePopupOverlay";
  // Above every canvas a scene places.
  static constexpr int kSortingOrder = 32000;
  // The toast lengths of the phones the game ships on.
  static constexpr float kShortToastSeconds = 2.0f;
  static constexpr float kLongToastSeconds = 3.5f;
  static constexpr float kToastFadeSeconds = 0.3f;

  void ShowDialog(LumoNativePopupDesc desc);
  void ShowToast(std::string text, bool isLong);

  [[nodiscard]] const LumoNativePopupDesc* currentDialog() const {
    return dialogs_.empty() ? nullptr : &dialogs_.front();
  }
  [[nodiscard]] std::size_t waitingDialogCount() const {
    return dialogs_.empty() ? 0 : dialogs_.size() - 1;
  }
  [[nodiscard]] const std::vector<ShownToast>& toastsShown() const { return toastsShown_; }

  void Awake() override;
  void Update() override;

 private:
  struct PendingToast {
    std::string text;
    bool isLong = false;
  };

  void BuildDialog(engine::GameObject* root);
  void BuildToast(engine::GameObject* root);
  void PresentFrontDialog();
  void PressDialogButton(bool ok);
  void PresentNextToast();

  std::deque<LumoNativePopupDesc> dialogs_;  // the front one is on screen
  std::deque<PendingToast> toasts_;          // the front one is on screen
  std::vector<ShownToast> toastsShown_;
  float toastElapsed_ = 0;

  engine::GameObject* dialogLayer_ = nullptr;  // children of this object, gone with it
  engine::Text* titleText_ = nullptr;
  engine::Text* messageText_ = nullptr;
  engine::RectTransform* okRect_ = nullptr;
  engine::Text* okLabel_ = nullptr;
  engine::GameObject* cancelButton_ = nullptr;
  engine::Text* cancelLabel_ = nullptr;
  engine::GameObject* toastObject_ = nullptr;
  engine::CanvasGroup* toastGroup_ = nullptr;
  engine::Text* toastText_ = nullptr;
};

}  // namespace Lumora::Util
