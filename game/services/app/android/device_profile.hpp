#pragma once
// What a simulated Android device is: its locale, system release, screen, the URL schemes
// its apps open, its free storage, its navigation bar, test mode, the link that opens the
// game, and how the user answers each permission. Profiles are JSON files in
// assets/devices/ (docs/operations.md describes the format).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/outcome.hpp"
#include "game/services/app/android/android_bridge.hpp"

namespace Lumora::Util {

struct PermissionProfile {
  PermissionState state = PermissionState::ShouldAsk;  // before the game asks
  PermissionState answer = PermissionState::Granted;   // what the user taps when asked
};

struct DeviceProfile {
  std::string name;
  std::string model = "simulated-android";
  std::string country;   // "KR"
  std::string language;  // "ko"
  std::string osVersion = "13";
  int screenWidth = 0;
  int screenHeight = 0;
  // The part of the screen clear of a camera cut-out or rounded corners, in pixels from
  // the bottom-left corner; absent: the whole screen.
  struct SafeArea {
    int x = 0, y = 0, width = 0, height = 0;
  };
  std::optional<SafeArea> safeArea;
  std::vector<std::string> urlSchemes = {"http", "https"};
  std::uint64_t freeBytes = 8'000'000'000ull;
  std::int64_t blockSize = 4096;
  // A device whose system has no navigation-bar resources has no "navigationBar".
  bool hasNavigationBarResources = true;
  bool navigationBarShown = false;
  std::optional<int> navigationBarHeight;
  bool testMode = false;
  // The native test-mode class the device carries; absent: the one the settings name.
  std::optional<std::string> testModeClass;
  std::optional<std::string> deepLink;
  std::map<std::string, std::string> intentExtras;
  std::map<std::string, PermissionProfile> permissions;  // by Android permission name

  // The profile the text describes, or the problem that makes it not a valid profile.
  [[nodiscard]] static engine::Outcome<DeviceProfile> FromJson(std::string_view text,
                                                               std::string name);
  // A name ("ko_phone") is looked up as assets/devices/<name>.json; anything with a "/"
  // or ending in ".json" is read as a file path.
  [[nodiscard]] static engine::Outcome<DeviceProfile> Load(const std::string& nameOrPath);
};

[[nodiscard]] std::string_view PermissionStateName(PermissionState state);
[[nodiscard]] std::optional<PermissionState> PermissionStateFromName(std::string_view name);

}  // namespace Lumora::Util
