/*
 * Forwards each question to the bridge kept in the run's state, so a bridge installed in one run
 * is not carried into the next. Bridge() fills the slot when it is empty, which lets a platform
 * install its own before or after the first question.
 */
#include "game/services/platform/lumo_native_manager.hpp"

#include <exception>

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"

namespace Lumora::Util {
namespace {

struct NativeManagerState {
  std::unique_ptr<NativeBridge> bridge;  // null: the desktop's, made on first use
};

}  // namespace

NativeBridge& LumoNativeManager::Bridge() {
  auto& bridge = engine::RunState<NativeManagerState>().bridge;
  if (!bridge) bridge = std::make_unique<DesktopNativeBridge>();
  return *bridge;
}

void LumoNativeManager::SetBridge(std::unique_ptr<NativeBridge> bridge) {
  // Destroys the bridge held so far, so a reference taken from Bridge() earlier must not be used
  // after this.
  engine::RunState<NativeManagerState>().bridge = std::move(bridge);
}

bool LumoNativeManager::DetectAppInstalled(const std::string& urlscheme) {
  return Bridge().HasAppForUrl(urlscheme);
}

bool LumoNativeManager::DetectAppInstalledAndOpen(const std::string& urlscheme) {
  // Two catches, because a bridge may throw something not derived from std::exception.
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
