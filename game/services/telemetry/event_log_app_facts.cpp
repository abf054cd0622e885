/*
 * Forwards each question to the settings, the Android bridge, the engine or the C library when
 * asked, and keeps no copy, so a later call sees changed settings.
 */
#include "game/services/telemetry/event_log_app_facts.hpp"

#include <ctime>

#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "game/services/app/android/android_bridge.hpp"
#include "game/services/app/lumo_setting_app_infomation.hpp"

namespace Lumora::Util::EventLogAppFacts {

using EngineEditor::LumoSettingAppInfomation;

std::string AppId() { return LumoSettingAppInfomation::GetAppId(); }

std::string StoreId() { return LumoSettingAppInfomation::GetstoreId(); }

bool IsTablet() {
  return LumoSettingAppInfomation::GetdeviceType() == EngineEditor::DeviceType::Tablet;
}

bool RunsOnAndroid() { return AndroidBridge::RunsOnAndroid(); }

bool MuteEventLog() { return LumoSettingAppInfomation::Instance()->MuteEventLog; }

std::string EventLogUrl() { return LumoSettingAppInfomation::Instance()->eventLogUrl; }

// Chosen when the code is compiled, not at run time. Android toolchains define __linux__ too, so a
// build for Android also answers "Linux".
std::string PlatformName() {
#if defined(__linux__)
  return "Linux";
#elif defined(_WIN32)
  return "Windows";
#elif defined(__APPLE__)
  return "OSX";
#else
  return "Unknown";
#endif
}

std::string AppVersion() { return engine::Application::version(); }

int LocalUtcOffsetSeconds() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) {
    engine::Log::Warning("LumoLogSender: the local time zone cannot be read; offset 0 is used");
    return 0;
  }
  // Seconds east of UTC, with daylight saving included when it is in force: 32400 for UTC+9,
  // negative west of Greenwich.
  return static_cast<int>(local.tm_gmtoff);
}

}  // namespace Lumora::Util::EventLogAppFacts
