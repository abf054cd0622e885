#pragma once
// The Java calls the game's Android code makes, behind a small interface of our own: the
// activity's intent, resources, storage statistics, locale, build version, package
// queries and activity start, the native test-mode class, and runtime permissions. A
// device installs its bridge at start-up; without one the game is not on Android.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/services/app/android/android_notification.hpp"
#include "game/services/platform/scheduled_reminder.hpp"

namespace Lumora::Util {

// A Java call that raised (a missing class, an activity that is not found, ...).
class AndroidBridgeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class PermissionState { Granted, Denied, ShouldAsk };

class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;

  // The run's bridge; nullptr when the game does not run as an Android device.
  [[nodiscard]] static AndroidBridge* Current();
  [[nodiscard]] static bool RunsOnAndroid() { return Current() != nullptr; }
  // Installs the device's bridge for the run (nullptr: not on Android any more).
  static void Install(std::unique_ptr<AndroidBridge> bridge);

  // Intent of the current activity: getDataString (absent when no link opened the app)
  // and getExtras.
  [[nodiscard]] virtual std::optional<std::string> IntentDataString() = 0;
  [[nodiscard]] virtual std::map<std::string, std::string> IntentExtras() = 0;

  // Resources: getIdentifier (0 when there is none), getBoolean, getDimensionPixelSize.
  // The last two raise for an identifier that names nothing.
  [[nodiscard]] virtual int GetIdentifier(const std::string& name, const std::string& defType,
                                          const std::string& defPackage) = 0;
  [[nodiscard]] virtual bool GetBoolean(int id) = 0;
  [[nodiscard]] virtual int GetDimensionPixelSize(int id) = 0;

  // Environment.getDataDirectory().getAbsolutePath(), and StatFs on a path.
  [[nodiscard]] virtual std::string DataDirectoryPath() = 0;
  [[nodiscard]] virtual std::int64_t StatFsBlockSizeLong(const std::string& path) = 0;
  [[nodiscard]] virtual std::int64_t StatFsAvailableBlocksLong(const std::string& path) = 0;

  // Locale.getDefault().getCountry() / getLanguage(), Build.VERSION.RELEASE.
  [[nodiscard]] virtual std::string LocaleCountry() = 0;
  [[nodiscard]] virtual std::string LocaleLanguage() = 0;
  [[nodiscard]] virtual std::string BuildVersionRelease() = 0;

  // PackageManager.queryIntentActivities for an ACTION_VIEW intent of `url`: the
  // activities that would open it. StartViewActivity raises when none does.
  [[nodiscard]] virtual std::vector<std::string> QueryViewActivities(const std::string& url) = 0;
  virtual void StartViewActivity(const std::string& url) = 0;

  // The static IsTestMode(context) of the native class `className`; raises when the
  // class is not there.
  [[nodiscard]] virtual bool CallIsTestMode(const std::string& className) = 0;

  // The runtime-permission service.
  [[nodiscard]] virtual PermissionState CheckPermission(const std::string& permission) = 0;
  // `answered` is called on a later frame, as the system dialog closes.
  virtual void RequestPermission(const std::string& permission,
                                 std::function<void(PermissionState)> answered) = 0;

  // The local-notification service: registering a channel again replaces it; a
  // notification sent under an id replaces the one still waiting under that id.
  virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
  virtual void SendNotification(const AndroidNotification& notification,
                                const std::string& channelId, int id) = 0;
  // Cancels the notification still waiting under `id`; nothing when there is none.
  virtual void CancelNotification(int id) = 0;
  // The notifications still waiting for their time, in time order.
  [[nodiscard]] virtual std::vector<ScheduledReminder> PendingNotifications() = 0;
};

}  // namespace Lumora::Util
