#pragma once
// The settings record of the build, loaded once, and what the game derives from it: the
// app and store ids of this build, whether the device is a phone or a tablet, and the
// address of the version file the patcher fetches.
#include <optional>
#include <string>

#include "game/services/app/lumo_project_app_settings.hpp"

namespace Lumora::Util::EngineEditor {

// What the run read and decided from the settings record.
struct AppSettingsState {
  std::optional<LumoProjectAppSettings> record;
  bool loadedFromResource = false;
  DeviceType deviceType = DeviceType::Unknown;
  std::string patcherUrl;

  bool operator==(const AppSettingsState&) const = default;
};

class LumoSettingAppInfomation {
 public:
  LumoSettingAppInfomation() = delete;

  // The record, loaded on first use with the run's server overrides applied. A build
  // without the resource (or with one that cannot be read) gets an error line and a
  // record of defaults, so the answer is never null.
  [[nodiscard]] static const LumoProjectAppSettings* Instance();
  // Whether Instance() came from the resource rather than from defaults.
  [[nodiscard]] static bool HasRecord();

  [[nodiscard]] static AndroidPlatform GetCurrentAndroidPlatform();
  [[nodiscard]] static std::string GetAppId();
  [[nodiscard]] static std::string GetstoreId();
  // Decided once per run from the screen as it is at the first question.
  [[nodiscard]] static DeviceType GetdeviceType();
  // "{version server base}/{app id}_{phone|tablet}", the test base when the platform says
  // the device is in test mode (or cannot say yet).
  [[nodiscard]] static std::string GetPatcherUrl();

  // The rules on their own.
  [[nodiscard]] static std::string AppIdFor(const LumoProjectAppSettings& settings);
  [[nodiscard]] static std::string StoreIdFor(const LumoProjectAppSettings& settings);
  // A tablet is wider than 1000 pixels with a longer-to-shorter side ratio, in single
  // precision, below 1.6161617.
  [[nodiscard]] static DeviceType DeviceTypeForScreen(int width, int height);
  [[nodiscard]] static std::string ComposePatcherUrl(const std::string& base,
                                                     const std::string& appId, DeviceType type);

  // Holds `settings` as the run's record from now on (tests and tools).
  static void Use(LumoProjectAppSettings settings);

  [[nodiscard]] static AppSettingsState& State();
  // The last answer of GetPatcherUrl().
  static std::string& patcherUrl() { return State().patcherUrl; }
};

}  // namespace Lumora::Util::EngineEditor
