/*
 * Answers the platform questions for a desktop run from launch options, the environment and the
 * file system. Test mode and the deep link are read in the constructor and stay fixed afterwards,
 * while the data path and free space are looked up at each call.
 */
#include "game/services/app/lumo_desktop_application.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/platform/launch_options.hpp"
#include "engine/platform/platform.hpp"
#include "game/services/app/storage_space.hpp"

namespace Lumora::Util {
namespace {

std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  // Copies the text, since the pointer from getenv can become invalid when the environment
  // changes.
  return std::string(value);
}

}  // namespace

LumoDesktopApplication::LumoDesktopApplication() {
  const auto& options = engine::LaunchOptions::Active();
  testMode_ = ReadTestModeSetting(options.HasExtra("--test-mode"), Environment("MARULO_TEST_MODE"));
  if (options.HasExtra("--deeplink")) {
    if (auto url = options.ExtraValue("--deeplink")) {
      deepLinkURL_ = *url;
    } else {
      engine::Log::Error(
          "LumoDesktopApplication: --deeplink needs a URL; the game starts without one");
    }
  }
}

// The option beats the variable, so "--test-mode" with the variable at "0" still gives true.
// Matching is case-sensitive: "TRUE" logs the warning and gives false, while an unset or empty
// variable gives false silently.
bool LumoDesktopApplication::ReadTestModeSetting(bool optionGiven,
                                                 std::optional<std::string> environmentValue) {
  if (optionGiven) return true;
  if (!environmentValue || environmentValue->empty()) return false;
  const std::string& v = *environmentValue;
  if (v == "1" || v == "true" || v == "yes") return true;
  if (v != "0" && v != "false" && v != "no")
    engine::Log::Warning("LumoDesktopApplication: MARULO_TEST_MODE=\"" + v +
                         "\" is not 1/true/yes or 0/false/no; test mode stays off");
  return false;
}

std::string LumoDesktopApplication::GetDataPath() {
  return engine::Platform::dataFolder().string() + "/DLC/gals/";
}

void LumoDesktopApplication::PermissionCheck(LumoPermissionDefine,
                                             std::function<void(bool)> result) {
  // The answer arrives before PermissionCheck returns, so a caller must be ready for its callback
  // at once. An empty callback is skipped.
  if (result) result(true);
}

bool LumoDesktopApplication::IsPermission(LumoPermissionDefine) { return true; }

bool LumoDesktopApplication::CheckAvailableStorageSpace(std::int64_t checkSize) {
  std::error_code error;
  std::filesystem::path folder = engine::Platform::dataFolder();
  if (folder.empty()) folder = std::filesystem::current_path(error);
  // This overload reports failure through `error` instead of throwing, and it sets `error` afresh,
  // so the check below speaks for this call.
  const std::filesystem::space_info space = std::filesystem::space(folder, error);
  if (error) {
    engine::Log::Error("LumoDesktopApplication: cannot read the free space of " + folder.string() +
                       ": " + error.message() + "; no download is started");
    return false;
  }
  // `available` is the space an ordinary process may use, which can be less than the total free
  // space.
  return HasRoomForDownload(space.available, checkSize);
}

}  // namespace Lumora::Util
