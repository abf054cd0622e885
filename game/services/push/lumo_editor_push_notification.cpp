/*
 * Stands in for system notifications by keeping reminders in a file and showing the due ones as
 * toasts. Scheduling only adds to that file and starts no timer; the permission check is what
 * takes out and shows whatever has come due. That check must therefore run for a reminder to
 * appear at all.
 */
#include "game/services/push/lumo_editor_push_notification.hpp"

#include <array>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/platform/platform.hpp"
#include "game/services/consent/lumo_native_popup_controller.hpp"
#include "game/services/platform/string_utils.hpp"
#include "game/services/platform/term_text.hpp"
#include "game/services/push/push_notification_manager.hpp"

namespace Lumora::Util {

LumoEditorPushNotification::LumoEditorPushNotification()
    : LumoEditorPushNotification(engine::Platform::dataFolder() / kFileName) {}

LumoEditorPushNotification::LumoEditorPushNotification(std::filesystem::path file)
    : file_(std::move(file)) {}

engine::Routine LumoEditorPushNotification::CorCheckPushNotificationPermission() {
  engine::Log::Info("[Debug] request notification");
  // Due reminders leave the file as they are fetched, so a second check does not show them again.
  for (const ScheduledReminder& due : file_.TakeDue(PushNotificationManager::Now())) {
    engine::Log::Info("[Push] showing reminder " + std::to_string(due.id) + " due at " +
                      due.time.Format(kReminderTimeFormat).value_or(""));
    const std::array<std::string, 2> lines{due.title, due.text};
    LumoNativePopupController::ShowToast(StringUtils::CombinStringWithNewline(lines), true);
  }
  co_await engine::NextFrame();
}

bool LumoEditorPushNotification::InitPushNotificationModule(bool /*isEnalbe*/) {
  engine::Log::Info("[Push] init");
  return true;
}

void LumoEditorPushNotification::AddPushNotification(int id, const engine::DateTime& date,
                                                     const std::string& msg) {
  engine::Log::Info("[Push]" + std::to_string(id) +
                    " date :" + date.Format(kReminderTimeFormat).value_or("") + " / " + msg);
  // The title is looked up now and stored with the reminder, so a later change of language does
  // not alter it.
  file_.Schedule({id, date, TermText::Get("App_Name"), msg, "default_channel"});
}

}  // namespace Lumora::Util
