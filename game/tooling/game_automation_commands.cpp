/*
 * Gives the automation interface handlers that report dialogs, toasts, analytics events and the
 * event popup history as JSON, and one that presses a dialog button.
 * RegisterGameAutomationCommands ties each handler to its command name; the handlers keep no state
 * and ask the game's managers, or the disk, on every call. Bad requests are refused by throwing
 * AutomationRefusal. The two growing lists are read in steps: a reply's "next" is the "since" of
 * the following request.
 */
#include "game/tooling/game_automation_commands.hpp"

#include <string>
#include <variant>

#include "engine/prefs/durable_file.hpp"
#include "engine/tooling/automation_extensions.hpp"
#include "game/services/consent/lumo_native_popup_controller.hpp"
#include "game/services/eventpopup/event_popup_rules.hpp"
#include "game/services/eventpopup/lumo_event_popup_history_file_manager.hpp"
#include "game/services/telemetry/lumo_analytics_manager.hpp"

namespace game_tooling {
namespace {

using Json = engine::AutomationExtension::Json;
using Lumora::Util::LumoAnalyticsManager;
using Lumora::Util::LumoNativePopupController;

// "since" as a list position, refused when it is not a whole number in range.
std::size_t SinceOf(const Json& request, std::size_t size) {
  // Without "since" the whole list is returned.
  if (!request.contains("since")) return 0;
  const Json& since = request["since"];
  // The order matters: the type is checked before the number is read, and the sign before the
  // cast, where a negative would turn into a huge position. The size itself is allowed: with 5
  // entries, 5 gives an empty list and 6 is refused.
  if (!since.is_number_integer() || since.get<std::int64_t>() < 0 ||
      static_cast<std::size_t>(since.get<std::int64_t>()) > size)
    throw engine::AutomationRefusal("\"since\" must be a whole number from 0 to " +
                                    std::to_string(size));
  return static_cast<std::size_t>(since.get<std::int64_t>());
}

Json DialogJson() {
  const auto dialog = LumoNativePopupController::CurrentDialog();
  // Becomes JSON null, so "dialog" is present in the reply even when nothing is shown.
  if (!dialog) return nullptr;
  return Json{{"title", dialog->title}, {"message", dialog->msg}, {"buttons", dialog->buttons}};
}

Json Dialog(const Json&, engine::AutomationContext&) {
  return Json{{"dialog", DialogJson()},
              {"waiting", LumoNativePopupController::WaitingDialogCount()}};
}

Json PressDialog(const Json& request, engine::AutomationContext& context) {
  // A request without "button" presses ok.
  const std::string button = request.value("button", std::string("ok"));
  if (button != "ok" && button != "cancel")
    throw engine::AutomationRefusal(R"("button" is "ok" or "cancel")");
  const auto dialog = LumoNativePopupController::CurrentDialog();
  if (!dialog) throw engine::AutomationRefusal("no dialog is shown");
  // Cancel exists only as a second button, so a dialog with one button refuses it before any tap
  // is sent.
  if (button == "cancel" && dialog->buttons.size() < 2)
    throw engine::AutomationRefusal("the dialog has no cancel button");
  context.TapObject(button == "ok" ? "DialogOkButton" : "DialogCancelButton");
  // Asks for the current dialog again once TapObject has returned, instead of repeating the copy
  // taken above.
  return Json{{"pressed", button}, {"dialog", DialogJson()}};
}

Json Toasts(const Json& request, engine::AutomationContext&) {
  const auto toasts = LumoNativePopupController::ToastsShown();
  Json list = Json::array();
  for (std::size_t i = SinceOf(request, toasts.size()); i < toasts.size(); ++i)
    list.push_back(Json{{"text", toasts[i].text}, {"long", toasts[i].isLong}});
  return Json{{"toasts", list}, {"next", toasts.size()}};
}

Json ValueJson(const Lumora::Util::AnalyticsValue& value) {
  // The generic lambda builds the JSON from whichever type is stored, so a type added to
  // AnalyticsValue needs no change here as long as Json can be made from it.
  return std::visit([](const auto& stored) { return Json(stored); }, value.stored());
}

Json Analytics(const Json& request, engine::AutomationContext&) {
  const auto& events = LumoAnalyticsManager::RecordedEvents();
  Json list = Json::array();
  for (std::size_t i = SinceOf(request, events.size()); i < events.size(); ++i) {
    Json event{{"key", events[i].key}};
    // An event logged without parameters has no "parameters" key, while one with an empty set gets
    // an empty object.
    if (events[i].parameters) {
      Json parameters = Json::object();
      for (const auto& parameter : *events[i].parameters)
        parameters[parameter.name] = ValueJson(parameter.value);
      event["parameters"] = parameters;
    }
    list.push_back(event);
  }
  return Json{{"events", list}, {"next", events.size()}};
}

// The history file as it is on disk now, read without touching the game's copy of it.
Json EventHistory(const Json&, engine::AutomationContext&) {
  using namespace Lumora::Util::EventPopup;
  const engine::FileRead file = engine::ReadWholeFile(LumoEventPopupHistoryFileManager::FilePath());
  Json entries = Json::array();
  // False both for a missing file and for one that could not be read; only the second also carries
  // "error".
  Json answer{{"exists", file.status == engine::FileRead::Status::Read}};
  if (file.status == engine::FileRead::Status::Read) {
    const EventHistoryRead read = ParseEventHistory(file.bytes);
    for (const auto& [id, entry] : read.entries)
      entries.push_back(Json{{"event_id", entry.GetEventID()},
                             {"next_time", entry.GetEventNextTime()},
                             {"expose_value", entry.GetEventExposeValue()}});
    // A parse error is reported beside the entries that were still read, not in place of them.
    if (!read.error.empty()) answer["error"] = read.error;
  } else if (file.status == engine::FileRead::Status::Failed) {
    answer["error"] = file.error;
  }
  answer["entries"] = entries;
  return answer;
}

}  // namespace

// Each registration gives the command's name, its help text, the request fields its handler reads
// and the handler. A handler that starts reading another field needs it added to that list.
void RegisterGameAutomationCommands() {
  using engine::AutomationExtensions;
  AutomationExtensions::Register(
      {"dialog",
       R"({"cmd":"dialog"}: the message box on screen (title, message, buttons))",
       {},
       Dialog});
  AutomationExtensions::Register(
      {"press_dialog",
       R"({"cmd":"press_dialog","button":"ok"|"cancel"}: taps that button)",
       {"button"},
       PressDialog});
  AutomationExtensions::Register(
      {"toasts", R"({"cmd":"toasts","since":N}: the toasts shown)", {"since"}, Toasts});
  AutomationExtensions::Register({"analytics",
                                  R"({"cmd":"analytics","since":N}: the analytics events logged)",
                                  {"since"},
                                  Analytics});
  AutomationExtensions::Register(
      {"event_history",
       R"({"cmd":"event_history"}: the event popups' display history file (entries of )"
       R"(event_id, next_time, expose_value))",
       {},
       EventHistory});
}

}  // namespace game_tooling
