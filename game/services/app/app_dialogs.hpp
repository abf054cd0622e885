#pragma once
// How the application layer puts a system-style message box or toast on screen (the
// camera's explanation, the test-mode notice) without knowing what draws them: the layer
// that draws the game's dialogs serves this for the run, as the game starts.
//
//   AppDialogs::Serve({.showDialog = ..., .showToast = ...});   // by the drawing layer
//   AppDialogs::ShowToast("Test mode for Android.", false);     // by the application
//
// Promises:
// - Usage: main thread only. Served per run; a run nobody served shows nothing and says so
//   in an error line naming what was not shown, and the dialog's actions never run.
#include <functional>
#include <string>

namespace Lumora::Util {

// A message box of one or two buttons; an empty cancel text shows only OK.
struct AppDialog {
  std::string title;
  std::string msg;
  std::string okText;
  std::string cancelText;
  std::function<void()> ok;
  std::function<void()> cancel;
};

class AppDialogs {
 public:
  struct Service {
    std::function<void(AppDialog dialog)> showDialog;
    std::function<void(const std::string& text, bool isLong)> showToast;
  };

  AppDialogs() = delete;

  // What shows them in this run, from now on.
  static void Serve(Service service);
  [[nodiscard]] static bool Served();

  static void ShowDialog(AppDialog dialog);
  static void ShowToast(const std::string& text, bool isLong);
};

}  // namespace Lumora::Util
