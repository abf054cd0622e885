/*
 * Forwards notification work to one platform implementation, chosen at construction, and adds the
 * reminder rules on top. Scheduling builds a dated plan from the clock, looks up each text and
 * hands the entries over one by one; cancelling walks the same ids. SwitchReminders stores the
 * choice first and then runs one of these two.
 */
#include "game/services/push/push_notification_manager.hpp"

#include <exception>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/services/app/android/android_bridge.hpp"
#include "game/services/platform/date_time_utils.hpp"
#include "game/services/platform/term_text.hpp"
#include "game/services/push/lumo_android_push_notification.hpp"
#include "game/services/push/lumo_editor_push_notification.hpp"

namespace Lumora::Util {
namespace {

std::unique_ptr<IPushNotification> PlatformImplementation() {
  if (AndroidBridge::RunsOnAndroid()) return std::make_unique<LumoAndroidPushNotification>();
  return std::make_unique<LumoEditorPushNotification>();
}

}  // namespace

PushNotificationManager::PushNotificationManager()
    : PushNotificationManager(PlatformImplementation()) {}

// Takes ownership; the pointer must not be null, since the forwarding methods call through it
// unchecked.
PushNotificationManager::PushNotificationManager(std::unique_ptr<IPushNotification> implementation)
    : Implementation(std::move(implementation)) {}

engine::Routine PushNotificationManager::CorCheckPushNotificationPermission() {
  co_await Implementation->CorCheckPushNotificationPermission();
}

bool PushNotificationManager::InitRemotePushNotification(bool isEnable) {
  return Implementation->InitPushNotificationModule(isEnable);
}

std::vector<PlannedReminder> PushNotificationManager::BaseReminderPlan(
    const engine::DateTime& now) {
  std::vector<PlannedReminder> plan;
  int id = 0;
  for (const int offset : kDayOffsets) {
    // Ids follow the order of kDayOffsets from 1, and days are counted by calendar date: with now
    // at 10 March 22:40, offset 3 gives id 2, 13 March 09:00 and the key "local_noti_day3".
    plan.push_back({++id, DateTimeUtils::SetHWSDateTime(now.AddDays(offset), kFireHour, 0, 0),
                    "local_noti_day" + std::to_string(offset)});
  }
  return plan;
}

// Does not consult RemindersEnabled(), so the caller has to check the switch first. When the
// platform fails midway, the reminders already added stay.
bool PushNotificationManager::SettingBaseLocalNotification() {
  // The whole plan is worked out before any reminder is scheduled: a date past the end of
  // the calendar (only a clock set thousands of years ahead makes one) then schedules none,
  // with an error line, instead of leaving a part of the four in place.
  try {
    for (const PlannedReminder& reminder : BaseReminderPlan(Now()))
      AddLocalPushNotification(reminder.id, reminder.fireTime, TermText::Get(reminder.termKey));
    return true;
  } catch (const std::exception& failure) {
    engine::Log::Error(failure.what());
  } catch (...) {
    engine::Log::Error("[Push] a reminder could not be scheduled: unknown failure");
  }
  engine::Log::Error("Faild register local notification");
  return false;
}

void PushNotificationManager::AddLocalPushNotification(int id, const engine::DateTime& fireDate,
                                                       const std::string& fireMsg) {
  Implementation->AddPushNotification(id, fireDate, fireMsg);
}

bool PushNotificationManager::CancelBaseLocalNotification() {
  bool all = true;
  // The bound comes from kDayOffsets so that the loop covers exactly the ids BaseReminderPlan
  // gives out.
  for (int id = 1; id <= static_cast<int>(kDayOffsets.size()); ++id) {
    try {
      Implementation->RemovePushNotification(id);
    } catch (const std::exception& failure) {
      engine::Log::Error("[Push] reminder " + std::to_string(id) +
                         " could not be cancelled: " + failure.what());
      all = false;
    }
  }
  return all;
}

// Any stored value other than 0 counts as on.
bool PushNotificationManager::RemindersEnabled() {
  return engine::Prefs::GetInt(kRemindersKey, 1) != 0;
}

bool PushNotificationManager::SwitchReminders(bool on) {
  // Saved before the platform is asked, so the choice holds even when the call below answers
  // false.
  engine::Prefs::SetInt(kRemindersKey, on ? 1 : 0);
  engine::Prefs::Save();
  engine::Log::Info(on ? "[Push] reminders switched on" : "[Push] reminders switched off");
  return on ? SettingBaseLocalNotification() : CancelBaseLocalNotification();
}

engine::DateTime PushNotificationManager::Now() { return engine::DateTime::Now(); }

}  // namespace Lumora::Util
