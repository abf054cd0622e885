#pragma once
// An Android device played by the game process itself, configured by a device profile:
// the bridge answers from the profile, the system permission dialog answers on the next
// frame as the profile's user would, and the answers and the requests made are
// remembered in a JSON file in the data folder, so a second run finds them as a device
// does.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/services/app/android/android_bridge.hpp"
#include "game/services/app/android/device_profile.hpp"
#include "game/services/platform/scheduled_reminder.hpp"

namespace Lumora::Util {

struct PermissionRequestRecord {
  std::string permission;
  PermissionState answer = PermissionState::Denied;
};

class SimulatedAndroidDevice final : public AndroidBridge {
 public:
  static constexpr const char* kPermissionFileName = "android_permissions.json";
  static constexpr const char* kNotificationFileName = "android_notifications.json";
  static constexpr const char* kDataDirectory = "/data";
  static constexpr int kShowNavigationBarId = 0x01110052;
  static constexpr int kNavigationBarHeightId = 0x01050008;

  // `permissionFile` holds the remembered answers; a file that cannot be read is moved
  // aside with an error line and the device starts from its profile.
  // `notificationFile` keeps the notifications still waiting across runs, as the system
  // does; without one they last for this run. Those whose time passed while the game was
  // away count as shown and are dropped.
  SimulatedAndroidDevice(DeviceProfile profile, std::filesystem::path permissionFile,
                         std::filesystem::path notificationFile = {});

  [[nodiscard]] std::optional<std::string> IntentDataString() override { return intentData_; }
  [[nodiscard]] std::map<std::string, std::string> IntentExtras() override { return extras_; }
  [[nodiscard]] int GetIdentifier(const std::string& name, const std::string& defType,
                                  const std::string& defPackage) override;
  [[nodiscard]] bool GetBoolean(int id) override;
  [[nodiscard]] int GetDimensionPixelSize(int id) override;
  [[nodiscard]] std::string DataDirectoryPath() override { return kDataDirectory; }
  [[nodiscard]] std::int64_t StatFsBlockSizeLong(const std::string& path) override;
  [[nodiscard]] std::int64_t StatFsAvailableBlocksLong(const std::string& path) override;
  [[nodiscard]] std::string LocaleCountry() override { return profile_.country; }
  [[nodiscard]] std::string LocaleLanguage() override { return profile_.language; }
  [[nodiscard]] std::string BuildVersionRelease() override { return profile_.osVersion; }
  [[nodiscard]] std::vector<std::string> QueryViewActivities(const std::string& url) override;
  void StartViewActivity(const std::string& url) override;
  [[nodiscard]] bool CallIsTestMode(const std::string& className) override;
  [[nodiscard]] PermissionState CheckPermission(const std::string& permission) override;
  void RequestPermission(const std::string& permission,
                         std::function<void(PermissionState)> answered) override;
  void RegisterNotificationChannel(const NotificationChannel& channel) override;
  void SendNotification(const AndroidNotification& notification, const std::string& channelId,
                        int id) override;
  void CancelNotification(int id) override;
  [[nodiscard]] std::vector<ScheduledReminder> PendingNotifications() override;

  // What a user or the system does to the device while the game runs.
  void DeliverIntent(std::optional<std::string> dataString,
                     std::map<std::string, std::string> extras = {});
  void SetFreeBytes(std::uint64_t freeBytes) { profile_.freeBytes = freeBytes; }

  [[nodiscard]] const DeviceProfile& profile() const { return profile_; }
  [[nodiscard]] const std::vector<PermissionRequestRecord>& requests() const { return requests_; }
  [[nodiscard]] const std::vector<std::string>& startedActivities() const { return started_; }
  [[nodiscard]] const std::vector<NotificationChannel>& channels() const { return channels_; }
  // Every notification sent in this run, in order, with its channel.
  struct SentNotification {
    int id = 0;
    std::string channelId;
    AndroidNotification notification;
  };
  [[nodiscard]] const std::vector<SentNotification>& sentNotifications() const { return sent_; }

 private:
  void Remember(const std::string& permission, PermissionState answer);
  void LoadRemembered();
  void SaveRemembered() const;
  void RequireDataDirectory(const std::string& path) const;

  DeviceProfile profile_;
  std::filesystem::path permissionFile_;
  std::optional<std::string> intentData_;
  std::map<std::string, std::string> extras_;
  std::map<std::string, PermissionState> remembered_;
  std::vector<PermissionRequestRecord> requests_;
  std::vector<std::string> started_;
  std::vector<NotificationChannel> channels_;
  std::vector<SentNotification> sent_;
  std::optional<ReminderFile> pending_;
  std::vector<ScheduledReminder> pendingThisRun_;  // without a file
};

}  // namespace Lumora::Util
