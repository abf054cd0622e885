#pragma once
// Questions to the operating system, asked from the main thread: is there an app for a
// link (and open it), the locale's country and language, and the system's release. The
// answers come from the run's NativeBridge; the desktop's one is installed until a
// platform installs its own.
#include <memory>
#include <string>

#include "game/services/platform/native_bridge.hpp"

namespace Lumora::Util {

class LumoNativeManager {
 public:
  LumoNativeManager() = delete;

  // The bridge's failures reach the caller as exceptions, except in
  // DetectAppInstalledAndOpen, which answers false.
  [[nodiscard]] static bool DetectAppInstalled(const std::string& urlscheme);
  // True when `urlscheme` was handed to an app, false (with a log line) when that failed.
  static bool DetectAppInstalledAndOpen(const std::string& urlscheme);
  [[nodiscard]] static std::string GetCountryCodeFromNative();
  [[nodiscard]] static std::string GetLanguageCodeFromNative();
  [[nodiscard]] static std::string GetOsVersion();

  // Installs the platform's bridge; nullptr puts the desktop's back.
  static void SetBridge(std::unique_ptr<NativeBridge> bridge);
  [[nodiscard]] static NativeBridge& Bridge();
};

}  // namespace Lumora::Util
