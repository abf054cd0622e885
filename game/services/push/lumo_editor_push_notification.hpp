#pragma once
// Local notifications on the desktop: a reminder is kept in a file in the data folder,
// and one whose time has come is shown as a toast when the game next starts (as it asks
// for the right to post notifications).
#include <filesystem>

#include "game/services/platform/scheduled_reminder.hpp"
#include "game/services/push/i_push_notification.hpp"

namespace Lumora::Util {

class LumoEditorPushNotification final : public IPushNotification {
 public:
  static constexpr const char* kFileName = "scheduled_notifications.json";

  // The file in the engine's data folder.
  LumoEditorPushNotification();
  explicit LumoEditorPushNotification(std::filesystem::path file);

  // Shows the reminders that are due as long toasts and forgets them, then waits a frame.
  engine::Routine CorCheckPushNotificationPermission() override;
  bool InitPushNotificationModule(bool isEnalbe) override;
  [[nodiscard]] bool IsPushEnabled() override { return true; }
  void AddPushNotification(int id, const engine::DateTime& date, const std::string& msg) override;
  void RemovePushNotification(int id) override { file_.Cancel(id); }
  [[nodiscard]] std::vector<ScheduledReminder> ScheduledNotifications() override {
    return file_.entries();
  }

 private:
  ReminderFile file_;
};

}  // namespace Lumora::Util
