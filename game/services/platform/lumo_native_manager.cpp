/*
 * Passes questions about installed apps, locale and OS release to one NativeBridge, creating a
 * DesktopNativeBridge on first use if none was set.
 */
#include "game/services/platform/lumo_native_manager.hpp"

#include <exception>

#include "engine/core/log.hpp"

namespace Lumora::Util {

NativeBridge& LumoNativeManager::Bridge() {
  if (!bridge_) bridge_ = std::make_unique<DesktopNativeBridge>();
  return *bridge_;
}

// Destroys the previous bridge, so references obtained from Bridge() end here; after a null one,
// the next use creates the desktop bridge again.
void LumoNativeManager::SetBridge(std::unique_ptr<NativeBridge> bridge) {
  bridge_ = std::move(bridge);
}

bool LumoNativeManager::DetectAppInstalled(const std::string& urlscheme) {
  return Bridge().HasAppForUrl(urlscheme);
}

bool LumoNativeManager::DetectAppInstalledAndOpen(const std::string& urlscheme) {
  // True means only that the bridge did not throw; its failures are logged and become false.
  try {
    Bridge().OpenUrlInApp(urlscheme);
    return true;
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("could not hand a link to an app: ") + error.what());
  } catch (...) {
    engine::Log::Warning("could not hand a link to an app: unknown failure");
  }
  return false;
}

std::string LumoNativeManager::GetCountryCodeFromNative() { return Bridge().LocaleCountryCode(); }

std::string LumoNativeManager::GetLanguageCodeFromNative() { return Bridge().LocaleLanguageCode(); }

std::string LumoNativeManager::GetOsVersion() { return Bridge().OsRelease(); }

}  // namespace Lumora::Util
