#pragma once
// Local notifications on an Android device, through the Android bridge's notification
// service: every reminder goes to the channel "default_channel" with the app's name as
// its title, the app's icons and its orange accent.
#include "game/services/app/android/android_notification.hpp"
#include "game/services/push/i_push_notification.hpp"

namespace Lumora::Util {

class LumoAndroidPushNotification final : public IPushNotification {
 public:
  static constexpr const char* kChannelId = "default_channel";

  [[nodiscard]] static NotificationChannel DefaultChannel();

  // Waits one frame: the system asks for the right itself when the first one is posted.
  engine::Routine CorCheckPushNotificationPermission() override;
  bool InitPushNotificationModule(bool isEnalbe) override;
  [[nodiscard]] bool IsPushEnabled() override { return true; }
  // Raises AndroidBridgeError when the game is not on Android or the service refuses.
  void AddPushNotification(int id, const engine::DateTime& date, const std::string& msg) override;
  void RemovePushNotification(int id) override;
  [[nodiscard]] std::vector<ScheduledReminder> ScheduledNotifications() override;
};

}  // namespace Lumora::Util
