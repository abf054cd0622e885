#pragma once
// The platform's local notifications behind one interface: asking for the right to post
// them, switching remote pushes on or off, and scheduling or cancelling one reminder under
// an id.
#include <string>
#include <vector>

#include "engine/calendar/date_time.hpp"
#include "engine/core/routine.hpp"
#include "game/services/platform/scheduled_reminder.hpp"

namespace Lumora::Util {

class IPushNotification {
 public:
  virtual ~IPushNotification() = default;

  virtual engine::Routine CorCheckPushNotificationPermission() = 0;
  virtual bool InitPushNotificationModule(bool isEnalbe) = 0;
  [[nodiscard]] virtual bool IsPushEnabled() = 0;
  // Schedules `msg` for `date` (local time); a reminder of the same id still waiting is
  // replaced. Raises the platform's error when the service refuses.
  virtual void AddPushNotification(int id, const engine::DateTime& date,
                                   const std::string& msg) = 0;
  // Cancels the reminder of `id` still waiting; nothing when there is none. Raises the
  // platform's error when the service refuses.
  virtual void RemovePushNotification(int id) = 0;
  // The reminders still waiting, in time order (for tools).
  [[nodiscard]] virtual std::vector<ScheduledReminder> ScheduledNotifications() = 0;
};

}  // namespace Lumora::Util
