#pragma once
// The native queries of the game (installed apps, locale, system release) answered by the
// Android device through its bridge. Installed into LumoNativeManager when the game runs
// as an Android device.
#include "game/services/platform/native_bridge.hpp"

namespace Lumora::Util {

class AndroidNativeBridge final : public NativeBridge {
 public:
  // Each answer asks the bridge installed at that moment; without one it raises
  // NativeBridgeError, as does a failed Java call.
  [[nodiscard]] bool HasAppForUrl(const std::string& url) override;
  void OpenUrlInApp(const std::string& url) override;
  [[nodiscard]] std::string LocaleCountryCode() override;
  [[nodiscard]] std::string LocaleLanguageCode() override;
  [[nodiscard]] std::string OsRelease() override;
};

}  // namespace Lumora::Util
