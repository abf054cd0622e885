#pragma once
// The one way the game shows system-style message boxes (one or two buttons) and short
// toast messages. Texts come directly or as term keys of the translation table. On the
// desktop both are drawn by the game itself over every scene (LumoNativePopupOverlay).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/services/consent/lumo_native_popup_desc.hpp"

namespace Lumora::Util {

// What tools read back: the dialog on screen and the toasts shown since the game started.
struct ShownDialog {
  std::string title;
  std::string msg;
  std::vector<std::string> buttons;  // left to right: cancel (when shown), then OK
};

struct ShownToast {
  std::string text;
  bool isLong = false;
};

class LumoNativePopupController {
 public:
  using Action = std::function<void()>;

  // An absent OK or cancel text reads "alert_button_ok" / "alert_button_cancel" from the
  // translation table; an absent title or message is empty.
  static void ShowPopupCustom(const std::optional<std::string>& title,
                              const std::optional<std::string>& msg,
                              const std::optional<std::string>& okText,
                              const std::optional<std::string>& cancleText, Action ok,
                              Action cancel);
  // Title and message by term key; each button is labelled only when its action is given.
  static void ShowPopupNormal(const std::string& titleKey, const std::string& msgKey, Action ok,
                              Action cancel);
  static void ShowToast(const std::string& msg, bool isLong);
  // The end of the title's start-up: on a device whose locale country is exactly "KR" the
  // one-time permission notice, which opens "MainScene" when confirmed; elsewhere
  // "MainScene" at once.
  static void ShowPermissionNotice();

  [[nodiscard]] static std::optional<ShownDialog> CurrentDialog();
  // Dialogs asked for while another was open; each appears when the one before it closes.
  [[nodiscard]] static std::size_t WaitingDialogCount();
  [[nodiscard]] static std::vector<ShownToast> ToastsShown();
  // The current dialog and the toasts as one short line for tools, "null" without a dialog.
  [[nodiscard]] static std::string CurrentDialogJson();

  // Makes these dialogs and toasts the ones the application layer shows in this run
  // (AppDialogs).
  static void ServeApplicationDialogs();

 private:
  static void ShowPopup(LumoNativePopupDesc desc);
};

}  // namespace Lumora::Util
