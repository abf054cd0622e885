/*
 * Answers the game's native queries by passing each one to the installed AndroidBridge. The
 * methods share Ask, which finds the bridge and translates its errors, so callers have one error
 * type to handle.
 */
#include "game/services/app/android/android_native_bridge.hpp"

#include "game/services/app/android/android_bridge.hpp"

namespace Lumora::Util {
namespace {

// Runs one Java call, turning its failure into the native bridge's error.
template <typename Call>
auto Ask(Call call) {
  AndroidBridge* bridge = AndroidBridge::Current();
  if (!bridge) throw NativeBridgeError("the game does not run on an Android device");
  try {
    // Also serves calls that return nothing, as C++ allows returning a void expression from a void
    // function.
    return call(*bridge);
  } catch (const AndroidBridgeError& error) {
    // Only AndroidBridgeError is translated; other exceptions pass through unchanged.
    throw NativeBridgeError(error.what());
  }
}

}  // namespace

bool AndroidNativeBridge::HasAppForUrl(const std::string& url) {
  return Ask([&](AndroidBridge& b) { return !b.QueryViewActivities(url).empty(); });
}

void AndroidNativeBridge::OpenUrlInApp(const std::string& url) {
  Ask([&](AndroidBridge& b) { b.StartViewActivity(url); });
}

std::string AndroidNativeBridge::LocaleCountryCode() {
  return Ask([](AndroidBridge& b) { return b.LocaleCountry(); });
}

std::string AndroidNativeBridge::LocaleLanguageCode() {
  return Ask([](AndroidBridge& b) { return b.LocaleLanguage(); });
}

std::string AndroidNativeBridge::OsRelease() {
  return Ask([](AndroidBridge& b) { return b.BuildVersionRelease(); });
}

}  // namespace Lumora::Util
