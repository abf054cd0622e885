/*
 * Registers an automation command that reports the waiting reminders as JSON, asking a newly made
 * manager for them on each call, so the answer does not depend on the menu having created one.
 */
#include "game/services/push/push_commands.hpp"

#include "engine/tooling/automation_extensions.hpp"
#include "game/services/push/push_notification_manager.hpp"

namespace Lumora::Util {
namespace {

using Json = engine::AutomationExtension::Json;

Json Scheduled(const Json&, engine::AutomationContext&) {
  // A manager of its own reads what the platform keeps now, file or device.
  PushNotificationManager manager;
  // Starts as an array so that having no waiting reminders gives [] and not null.
  Json list = Json::array();
  for (const ScheduledReminder& entry : manager.Implementation->ScheduledNotifications())
    list.push_back({{"id", entry.id},
                    {"time", entry.time.Format(kReminderTimeFormat).value_or("")},
                    {"title", entry.title},
                    {"text", entry.text}});
  return Json{{"scheduled", list}};
}

}  // namespace

void RegisterPushCommands() {
  engine::AutomationExtensions::Register(
      {"notifications",
       R"({"cmd":"notifications"}: the reminders scheduled, each {"id","time","title","text"})",
       {},
       Scheduled});
}

}  // namespace Lumora::Util
