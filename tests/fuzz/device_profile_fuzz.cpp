// Feeds arbitrary bytes to the device profile reader, as --device reads a profile file:
// it must give a profile or refuse with a reason, never throw, and the simulated device a
// profile configures must answer every system question the game asks without faulting
// (a bridge error is the answer a real device gives for a missing resource).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/services/app/android/device_profile.hpp"
#include "game/services/app/android/simulated_android_device.hpp"

namespace {

using Lumora::Util::AndroidBridgeError;
using Lumora::Util::DeviceProfile;
using Lumora::Util::PermissionState;
using Lumora::Util::SimulatedAndroidDevice;

template <typename Ask>
void AskTheDevice(Ask ask) {
  try {
    ask();
  } catch (const AndroidBridgeError&) {
  }
}

void PlayTheDevice(DeviceProfile profile) {
  // No permission file: what the user answers is not kept between inputs.
  SimulatedAndroidDevice device(std::move(profile), {});
  const DeviceProfile& p = device.profile();
  if (p.blockSize <= 0) std::abort();
  AskTheDevice([&] {
    const auto blocks = device.StatFsAvailableBlocksLong(SimulatedAndroidDevice::kDataDirectory);
    if (blocks < 0) std::abort();
    if (device.StatFsBlockSizeLong(SimulatedAndroidDevice::kDataDirectory) != p.blockSize)
      std::abort();
  });
  AskTheDevice([&] {
    const int id = device.GetIdentifier("config_showNavigationBar", "bool", "android");
    (void)device.GetBoolean(id);
  });
  AskTheDevice([&] {
    const int id = device.GetIdentifier("navigation_bar_height", "dimen", "android");
    (void)device.GetDimensionPixelSize(id);
  });
  AskTheDevice([&] {
    if (p.testModeClass) (void)device.CallIsTestMode(*p.testModeClass);
  });
  for (const std::string url : {"https://example.invalid/", "market://details?id=x", "mailto:x"})
    (void)device.QueryViewActivities(url);
  (void)device.LocaleCountry();
  (void)device.LocaleLanguage();
  (void)device.BuildVersionRelease();
  (void)device.IntentDataString();
  (void)device.IntentExtras();
  for (const auto& [permission, answers] : p.permissions) {
    if (device.CheckPermission(permission) != answers.state) std::abort();
    PermissionState told = PermissionState::ShouldAsk;
    // Outside a running game the dialog answers at once.
    device.RequestPermission(permission, [&](PermissionState answer) { told = answer; });
    const PermissionState expected =
        answers.state == PermissionState::Granted ? PermissionState::Granted : answers.answer;
    if (!permission.empty() && told != expected) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  auto read = DeviceProfile::FromJson(input, "fuzz_phone");
  if (read.value.has_value() == !read.error.empty()) std::abort();
  auto& profile = read.value;
  if (!profile) return 0;
  if (profile->screenWidth <= 0 || profile->screenHeight <= 0) std::abort();
  for (const char c : profile->country)
    if (c >= 'a' && c <= 'z') std::abort();
  PlayTheDevice(std::move(*profile));
  return 0;
}
