#pragma once
// Owns the platform's notifications and builds the reminder schedule: four reminders, one,
// three, seven and fourteen days ahead at 09:00 local time, under the ids 1 to 4, so that
// scheduling them again at the next start replaces the earlier four. A grown-up may switch
// the reminders off (the preference "remindersOn", on unless stored as 0): then the four
// waiting are cancelled and none is scheduled until they are switched on again.
//
//   PushNotificationManager manager;   // Android on a device, the desktop's file elsewhere
//   co_await manager.CorCheckPushNotificationPermission();
//   manager.InitRemotePushNotification(agreed);
//   manager.SettingBaseLocalNotification();
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/calendar/date_time.hpp"
#include "engine/core/routine.hpp"
#include "game/services/push/i_push_notification.hpp"

namespace Lumora::Util {

// One reminder of the schedule: its id, when it fires and the term key of its text.
struct PlannedReminder {
  int id = 0;
  engine::DateTime fireTime;
  std::string termKey;

  bool operator==(const PlannedReminder&) const = default;
};

class PushNotificationManager {
 public:
  static constexpr std::array<int, 4> kDayOffsets = {1, 3, 7, 14};
  static constexpr int kFireHour = 9;
  static constexpr const char* kRemindersKey = "remindersOn";

  PushNotificationManager();
  explicit PushNotificationManager(std::unique_ptr<IPushNotification> implementation);

  std::unique_ptr<IPushNotification> Implementation;

  engine::Routine CorCheckPushNotificationPermission();
  bool InitRemotePushNotification(bool isEnable);
  // Schedules the four reminders counted from now. When one cannot be scheduled, the cause
  // and then "Faild register local notification" are logged as errors, the later ones are
  // not scheduled, and the answer is false; nothing is raised.
  bool SettingBaseLocalNotification();
  void AddLocalPushNotification(int id, const engine::DateTime& fireDate,
                                const std::string& fireMsg);
  // Cancels the four reminders still waiting. A refusal is logged as an error, the others
  // are still cancelled, and the answer is false; nothing is raised.
  bool CancelBaseLocalNotification();

  // Whether reminders are switched on (the stored preference; on when never stored).
  [[nodiscard]] static bool RemindersEnabled();
  // Stores the switch and acts on it at once: on schedules the four counted from now,
  // off cancels them. False when the platform refused (logged).
  bool SwitchReminders(bool on);

  // The schedule counted from `now`: raises std::out_of_range past the calendar's end.
  [[nodiscard]] static std::vector<PlannedReminder> BaseReminderPlan(const engine::DateTime& now);

  // The local time the consent and the reminders are dated with: the device's clock, as
  // engine::DateTime::Now() tells it (a test moves it with SetClockShiftSeconds).
  [[nodiscard]] static engine::DateTime Now();
};

}  // namespace Lumora::Util
