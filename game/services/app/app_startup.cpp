#include "game/services/app/app_startup.hpp"

#include <memory>

#include "engine/core/log.hpp"
#include "engine/core/startup.hpp"
#include "engine/platform/launch_options.hpp"
#include "engine/platform/platform.hpp"
#include "game/services/app/android/android_native_bridge.hpp"
#include "game/services/app/android/lumo_android_application.hpp"
#include "game/services/app/android/simulated_android_device.hpp"
#include "game/services/app/lumo_application.hpp"
#include "game/services/app/lumo_setting_app_infomation.hpp"
#include "game/services/platform/lumo_native_manager.hpp"

namespace Lumora::Util {
namespace {

using engine::Log;

// Whether the native manager's bridge is ours, so that leaving the device does not take
// away a bridge someone else installed.
bool nativeBridgeInstalled = false;

}  // namespace

void AppStartup::RegisterHooks() {
  // Start-up hooks belong to the run: the game is set up once in each run.
  engine::Startup::AddHook(&AppStartup::PrepareProcess);
  engine::Startup::AddHook(&LumoApplication::InitApplication);
}

void AppStartup::PrepareProcess() {
  EngineEditor::LumoSettingAppInfomation::ResetForNewProcess();
  // Runs before the option is read, so a missing or unusable profile leaves the process as the
  // desktop, not as the previous run's device.
  LeaveDevice();
  CurrentServiceState().android = AndroidAppState{};
  const auto& options = engine::LaunchOptions::Active();
  if (auto device = options.ExtraValue("--device")) {
    BecomeDevice(*device);
  } else if (options.HasExtra("--device")) {
    // Reached when the option is present without a value; with no "--device" at all nothing is
    // logged.
    Log::Error(
        "--device needs a profile name (such as ko_phone) or a profile file; "
        "the game runs as the desktop");
  }
}

void AppStartup::LeaveDevice() {
  AndroidBridge::Install(nullptr);
  if (nativeBridgeInstalled) {
    LumoNativeManager::SetBridge(nullptr);
    nativeBridgeInstalled = false;
  }
}

bool AppStartup::BecomeDevice(const std::string& nameOrPath) {
  // Loading is the one step that can fail, and it comes before any engine state is touched, so
  // returning false leaves nothing half applied.
  auto loaded = DeviceProfile::Load(nameOrPath);
  if (!loaded) {
    Log::Error("--device " + nameOrPath + ": " + loaded.error + "; the game runs as the desktop");
    return false;
  }
  auto& profile = loaded.value;
  const auto language = engine::SystemLanguageFromCode(profile->language);
  // An unknown language is no reason to refuse the profile: the device still runs, with Unknown as
  // its system language.
  if (language == engine::SystemLanguage::Unknown)
    Log::Warning("--device " + nameOrPath + ": the language \"" + profile->language +
                 "\" is not one the game knows; the device's language reads as Unknown");
  // A class named by the profile wins; otherwise the name comes from the settings record.
  if (!profile->testModeClass)
    profile->testModeClass = EngineEditor::LumoSettingAppInfomation::Instance()->testModeClassName;

  engine::Screen::SetSize(profile->screenWidth, profile->screenHeight);
  if (const auto& area = profile->safeArea)
    engine::Screen::SetSafeArea({static_cast<float>(area->x), static_cast<float>(area->y),
                                 static_cast<float>(area->width),
                                 static_cast<float>(area->height)});
  engine::Platform::SetSystemLanguage(language);
  engine::Platform::SetCountryCode(profile->country);
  engine::Platform::SetDeviceModel(profile->model);
  Log::Info("running as the Android device " + profile->name + ": " +
            std::to_string(profile->screenWidth) + "x" + std::to_string(profile->screenHeight) +
            ", " + profile->language + "-" + profile->country + ", Android " + profile->osVersion);
  const auto permissionFile =
      engine::Platform::dataFolder() / SimulatedAndroidDevice::kPermissionFileName;
  const auto notificationFile =
      engine::Platform::dataFolder() / SimulatedAndroidDevice::kNotificationFileName;
  // The profile is moved into the device here, so every read of it, the log line included, has to
  // stay above this statement.
  AndroidBridge::Install(std::make_unique<SimulatedAndroidDevice>(
      std::move(*profile), permissionFile, notificationFile));
  LumoNativeManager::SetBridge(std::make_unique<AndroidNativeBridge>());
  // Lets LeaveDevice know that the native manager's bridge was put there by this code and may be
  // removed.
  nativeBridgeInstalled = true;
  return true;
}

}  // namespace Lumora::Util
