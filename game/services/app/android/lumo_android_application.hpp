#pragma once
// The application layer on an Android device, asking the system through the Android
// bridge: the intent's link (read again at every resume), the navigation bar's height,
// free storage of the data directory, the native test-mode class, and runtime
// permissions with an explanation dialog for the camera.
#include <string>

#include "game/services/app/android/android_bridge.hpp"
#include "game/services/app/ilumo_application.hpp"
#include "game/services/platform/persistent_singleton.hpp"

namespace Lumora::Util {

// What the Android application learned at its start: the downloaded content's folder and
// the link the app was opened with.
struct AndroidAppState {
  std::string dataPath;
  std::string deepLinkURL;

  bool operator==(const AndroidAppState&) const = default;
};

class LumoAndroidApplication final : public PersistentSingleton<LumoAndroidApplication>,
                                     public ILumoApplication {
 public:
  static constexpr std::string_view kTypeName = "Lumora.Util.LumoAndroidApplication";

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  [[nodiscard]] std::string GetDataPath() override { return dataPath(); }
  // Notification returns at once and never answers; a declined camera explanation never
  // answers either.
  void PermissionCheck(LumoPermissionDefine permissionDefine,
                       std::function<void(bool)> result) override;
  [[nodiscard]] bool IsPermission(LumoPermissionDefine permissionDefine) override;
  // Shows the toast "Test mode for Android." when the answer is true. Both raise the
  // bridge's error when the native class is missing.
  [[nodiscard]] bool IsTestMode() override;
  [[nodiscard]] bool IsTestModeNonMessage() override;
  [[nodiscard]] std::string GetDeeplinkURL() override { return deepLinkURL(); }
  // Raises the bridge's error when the storage cannot be queried.
  [[nodiscard]] bool CheckAvailableStorageSpace(std::int64_t checkSize) override;

  [[nodiscard]] int GetNaviHeight() const { return nSoftNaviHeight; }

  // The text of "\n" pairs in a translation becomes line breaks.
  [[nodiscard]] static std::string WithLineBreaks(std::string text);

  [[nodiscard]] static AndroidAppState& State();
  static std::string& dataPath() { return State().dataPath; }
  static std::string& deepLinkURL() { return State().deepLinkURL; }

 private:
  // The installed bridge; raises when the game is not on Android (any more).
  static AndroidBridge& Bridge();
  void ReadIntent();
  void MeasureNavigationBar();
  // Asks the system and tells `result` whether the permission was granted.
  static void Request(const std::string& permission, std::function<void(bool)> result);

  std::string testModeSwitch;  // the native test-mode class's name
  int nSoftNaviHeight = 0;
};

}  // namespace Lumora::Util
