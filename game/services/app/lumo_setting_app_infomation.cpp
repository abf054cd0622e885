/*
 * Loads the settings record on first need and derives from it the ids, the device type and the
 * patcher address. Readers go through Instance(), which fills the state the class shares, so
 * callers need no set-up call. The device type is kept once decided, while the patcher address is
 * composed anew at each call and its last value stored.
 */
#include "game/services/app/lumo_setting_app_infomation.hpp"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/platform/platform.hpp"
#include "engine/resources/resources.hpp"
#include "game/services/app/lumo_application.hpp"
#include "game/services/app/server_overrides.hpp"

namespace Lumora::Util::EngineEditor {
namespace {

using engine::Log;

constexpr float kTabletRatioLimit = 1.6161617f;
constexpr int kTabletMinWidth = 1000;

// The record from the resource, or nullopt (with an error line) when there is none.
std::optional<LumoProjectAppSettings> LoadRecord() {
  const std::string name(LumoProjectAppSettings::assetName);
  const auto asset = engine::Resources::Load<engine::TextAsset>(name);
  if (!asset) {
    Log::Error("settings: the resource \"" + name +
               "\" is missing; the game runs on default settings without servers");
    return std::nullopt;
  }
  AppSettingsRead read = LumoProjectAppSettings::FromJson(asset->text);
  // Problems are logged before the check for a record, so a text that is no JSON object leaves its
  // reason ahead of the error line.
  for (const auto& problem : read.problems) Log::Warning("settings \"" + name + "\": " + problem);
  if (!read)
    Log::Error("settings: the resource \"" + name +
               "\" cannot be read; the game runs on default settings without servers");
  return std::move(read.settings);
}

}  // namespace

const LumoProjectAppSettings* LumoSettingAppInfomation::Instance() {
  // A failed load stores defaults, so it is not tried again at the next call. The overrides come
  // after the choice between file and defaults and so reach either record.
  if (!State().record) {
    auto record = LoadRecord();
    State().loadedFromResource = record.has_value();
    State().record = record ? std::move(*record) : LumoProjectAppSettings{};
    ServerOverrides::FromProcess().ApplyTo(*State().record);
  }
  return &*State().record;
}

// Asks for the record first, because the flag stays false until a load or Use() has set it.
bool LumoSettingAppInfomation::HasRecord() {
  (void)Instance();
  return State().loadedFromResource;
}

// Takes the record as given: server overrides are not applied, and a device type already decided
// stays. A record already held is assigned in place, so pointers from Instance() then see the new
// values.
void LumoSettingAppInfomation::Use(LumoProjectAppSettings settings) {
  State().record = std::move(settings);
  State().loadedFromResource = true;
}

AppSettingsState& LumoSettingAppInfomation::State() { return engine::RunState<AppSettingsState>(); }

AndroidPlatform LumoSettingAppInfomation::GetCurrentAndroidPlatform() {
  return Instance()->androidPlatform;
}

std::string LumoSettingAppInfomation::AppIdFor(const LumoProjectAppSettings& settings) {
  if (settings.buildTarget != BuildTarget::Android) return settings.appId_appstore;
  return settings.androidPlatform == AndroidPlatform::Amazon ? settings.appId_amazon
                                                             : settings.appId_googlemarket;
}

std::string LumoSettingAppInfomation::StoreIdFor(const LumoProjectAppSettings& settings) {
  return settings.androidPlatform == AndroidPlatform::Amazon ? settings.storeId_amazon
                                                             : settings.storeId_googlemarket;
}

std::string LumoSettingAppInfomation::GetAppId() { return AppIdFor(*Instance()); }

std::string LumoSettingAppInfomation::GetstoreId() { return StoreIdFor(*Instance()); }

DeviceType LumoSettingAppInfomation::DeviceTypeForScreen(int width, int height) {
  const int longer = std::max(width, height);
  const int shorter = std::min(width, height);
  // The width itself is tested, so 800 x 1280 is a phone although its ratio is 1.6. Above the
  // limit the ratio decides: 1920 x 1080 gives 1.78, a phone; 2048 x 1536 gives 1.33, a tablet. A
  // zero or negative side ends here, before the division.
  if (width <= kTabletMinWidth || shorter <= 0) return DeviceType::Phone;
  const float ratio = static_cast<float>(longer) / static_cast<float>(shorter);
  return ratio < kTabletRatioLimit ? DeviceType::Tablet : DeviceType::Phone;
}

DeviceType LumoSettingAppInfomation::GetdeviceType() {
  if (State().deviceType == DeviceType::Unknown)
    State().deviceType = DeviceTypeForScreen(engine::Screen::width(), engine::Screen::height());
  return State().deviceType;
}

std::string LumoSettingAppInfomation::ComposePatcherUrl(const std::string& base,
                                                        const std::string& appId, DeviceType type) {
  return base + "/" + appId + "_" + (type == DeviceType::Tablet ? "tablet" : "phone");
}

std::string LumoSettingAppInfomation::GetPatcherUrl() {
  const DeviceType type = GetdeviceType();
  const LumoProjectAppSettings& settings = *Instance();
  std::string base;
  try {
    ILumoApplication* platform = LumoApplication::Instance()->application;
    // Thrown to join the path of a failing IsTestMode(): both leave a warning and take the test
    // base.
    if (!platform) throw std::logic_error("the platform object is not set yet");
    base = platform->IsTestMode() ? settings.versionServerTestUrl : settings.versionServerUrl;
  } catch (const std::exception& error) {
    Log::Warning(std::string("LumoApplication exception : ") + error.what());
    base = settings.versionServerTestUrl;
  }
  State().patcherUrl = ComposePatcherUrl(base, AppIdFor(settings), type);
  return State().patcherUrl;
}

}  // namespace Lumora::Util::EngineEditor
