#pragma once
// What the game hands Android's local-notification service: a channel that notifications
// are posted to, and one notification with its texts, icons, accent colour and fire time.
#include <array>
#include <string>

#include "engine/calendar/date_time.hpp"

namespace Lumora::Util {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;  // NotificationManager.IMPORTANCE_DEFAULT
  bool canBypassDnd = false;
  bool canShowBadge = false;
  bool enableLights = true;
  bool enableVibration = true;
  bool hasVibrationPattern = false;
  int lockScreenVisibility = 0;  // Notification.VISIBILITY_PRIVATE

  bool operator==(const NotificationChannel&) const = default;
};

struct AndroidNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  std::array<float, 4> color{1, 1, 1, 1};  // red, green, blue, alpha
  engine::DateTime fireTime;               // local wall-clock time

  bool operator==(const AndroidNotification&) const = default;
};

}  // namespace Lumora::Util
