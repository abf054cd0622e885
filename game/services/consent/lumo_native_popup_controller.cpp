/*
 * Turns requests for dialogs, toasts and the permission notice into calls on the overlay or a
 * scene change. Both dialog forms fill a description and hand it to ShowPopup, which settles line
 * breaks, the OK action and the number of buttons before the overlay queues it. The controller
 * keeps no state of its own: the read-back functions ask the overlay for what it holds.
 */
#include "game/services/consent/lumo_native_popup_controller.hpp"

#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "game/services/app/app_dialogs.hpp"
#include "game/services/consent/lumo_native_popup_overlay.hpp"
#include "game/services/permission/lumo_permission_notice.hpp"
#include "game/services/platform/language.hpp"
#include "game/services/platform/lumo_native_manager.hpp"
#include "game/services/platform/term_text.hpp"

namespace Lumora::Util {
namespace {

// Texts from the settings and the translation table carry line breaks as the two
// characters backslash and n.
std::string WithLineBreaks(std::string text) {
  // Each hit shrinks from two characters to one, and the search goes on just behind the new line
  // break.
  for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
    text.replace(at, 2, "\n");
  return text;
}

std::string TermOrEmpty(const std::string& key) { return key.empty() ? "" : TermText::Get(key); }

// Dialogs and toasts need a running game to be drawn in.
LumoNativePopupOverlay* Overlay(const char* what) {
  if (!engine::World::Current()) {
    engine::Log::Error(std::string("No game is running; the ") + what + " is not shown.");
    // A null answer makes the caller drop its request: nothing is queued for later and no action
    // of the dialog runs.
    return nullptr;
  }
  return LumoNativePopupOverlay::Instance();
}

}  // namespace

void LumoNativePopupController::ShowPopupCustom(const std::optional<std::string>& title,
                                                const std::optional<std::string>& msg,
                                                const std::optional<std::string>& okText,
                                                const std::optional<std::string>& cancleText,
                                                Action ok, Action cancel) {
  LumoNativePopupDesc desc;
  desc.title = title.value_or("");
  desc.msg = msg.value_or("");
  // Only an absent label falls back to the table; one given as empty stays empty.
  desc.btnOk = okText ? *okText : TermText::Get("alert_button_ok");
  desc.btnCancel = cancleText ? *cancleText : TermText::Get("alert_button_cancel");
  desc.okAction = std::move(ok);
  desc.cancelAction = std::move(cancel);
  ShowPopup(std::move(desc));
}

void LumoNativePopupController::ShowPopupNormal(const std::string& titleKey,
                                                const std::string& msgKey, Action ok,
                                                Action cancel) {
  LumoNativePopupDesc desc;
  desc.title = TermOrEmpty(titleKey);
  desc.msg = TermOrEmpty(msgKey);
  // The labels depend on whether the actions are set, so they are chosen before the moves below
  // take the actions away.
  desc.btnOk = ok ? TermText::Get("alert_button_ok") : "";
  desc.btnCancel = cancel ? TermText::Get("alert_button_cancel") : "";
  desc.okAction = std::move(ok);
  desc.cancelAction = std::move(cancel);
  ShowPopup(std::move(desc));
}

void LumoNativePopupController::ShowPopup(LumoNativePopupDesc desc) {
  desc.msg = WithLineBreaks(std::move(desc.msg));
  // The wrapper is callable even without an OK action. It logs after the action returns, so an
  // action that throws leaves no "OK" line. The cancel action stays unwrapped, since whether it is
  // set decides between one button and two.
  desc.okAction = [action = std::move(desc.okAction)] {
    if (action) action();
    engine::Log::Info("OK");
  };
  // Without a cancel action the dialog has one button, whatever the cancel label says.
  if (!desc.cancelAction) desc.btnCancel.clear();
  if (auto* overlay = Overlay("dialog")) overlay->ShowDialog(std::move(desc));
}

// The text goes on unchanged: a backslash followed by n is turned into a line break only in dialog
// messages.
void LumoNativePopupController::ShowToast(const std::string& msg, bool isLong) {
  if (auto* overlay = Overlay("toast")) overlay->ShowToast(msg, isLong);
}

void LumoNativePopupController::ShowPermissionNotice() {
  std::string country;
  try {
    country = LumoNativeManager::GetCountryCodeFromNative();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[Exception] The locale's country is unknown: ") + e.what());
  }
  // A failed lookup leaves the country empty, which takes this branch too, so start-up goes on
  // without the notice.
  if (country != "KR") {
    engine::SceneManager::LoadScene(LumoPermissionNotice::kNextScene);
    return;
  }
  if (!LumoResourceLoader::Instantiate(LumoPermissionNotice::kTemplatePath)) {
    // Without its notice the title would never move on.
    engine::Log::Error(std::string("The permission notice ") + LumoPermissionNotice::kTemplatePath +
                       " is missing; going on to the menu.");
    engine::SceneManager::LoadScene(LumoPermissionNotice::kNextScene);
  }
}

// Both handlers lead back into the functions above, so a dialog of the application layer gets the
// same button rules and the same check for a running game.
void LumoNativePopupController::ServeApplicationDialogs() {
  AppDialogs::Serve({
      .showDialog =
          [](AppDialog dialog) {
            ShowPopupCustom(dialog.title, dialog.msg, dialog.okText, dialog.cancelText,
                            std::move(dialog.ok), std::move(dialog.cancel));
          },
      .showToast = [](const std::string& text, bool isLong) { ShowToast(text, isLong); },
  });
}

std::optional<ShownDialog> LumoNativePopupController::CurrentDialog() {
  const auto* overlay = LumoNativePopupOverlay::Live();
  const LumoNativePopupDesc* desc = overlay ? overlay->currentDialog() : nullptr;
  if (!desc) return std::nullopt;
  ShownDialog shown{desc->title, desc->msg, {}};
  // The same test the overlay uses to show its cancel button, so the list matches the buttons on
  // screen.
  if (desc->cancelAction) shown.buttons.push_back(desc->btnCancel);
  shown.buttons.push_back(desc->btnOk);
  return shown;
}

std::size_t LumoNativePopupController::WaitingDialogCount() {
  const auto* overlay = LumoNativePopupOverlay::Live();
  return overlay ? overlay->waitingDialogCount() : 0;
}

std::vector<ShownToast> LumoNativePopupController::ToastsShown() {
  const auto* overlay = LumoNativePopupOverlay::Live();
  return overlay ? overlay->toastsShown() : std::vector<ShownToast>{};
}

std::string LumoNativePopupController::CurrentDialogJson() {
  const auto dialog = CurrentDialog();
  if (!dialog) return "null";
  nlohmann::ordered_json json = {
      {"title", dialog->title}, {"msg", dialog->msg}, {"buttons", dialog->buttons}};
  // An indent of -1 keeps the JSON on one line. Bytes that are not valid UTF-8 are replaced, where
  // the default handler would throw.
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Lumora::Util
