#pragma once
// The build's settings record: which permissions the notice lists, the app's URL scheme,
// the store ids of each build, and the addresses of the game's servers. It is stored as
// the resource "LumoSettingAppInfo" (assets/LumoSettingAppInfo.json), one per build.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Lumora::Util::EngineEditor {

enum class AndroidPlatform { Google = 0, Amazon = 1 };
enum class DeviceType { Phone = 0, Tablet = 1, Unknown = 2 };
// The platform the build is made for. The desktop host runs the Android build, so the
// record says "Android" unless it belongs to another build.
enum class BuildTarget { Android = 0, Other = 1 };

struct AppSettingsRead;

struct LumoProjectAppSettings {
  static constexpr std::string_view assetName = "LumoSettingAppInfo";
  // The folder of the source tree that holds the record's file (assetName + ".json"): the
  // top of the game's resources.
  static constexpr std::string_view assetPath = "assets/";

  bool RequireInternet = true;
  bool RequireNetworkState = true;
  bool RequireCamera = false;
  bool RequireRecord = false;
  bool RequireWriteExternal = false;
  bool OptionalInternet = false;
  bool OptionalNetworkState = false;
  bool OptionalCamera = false;
  bool OptionalRecord = false;
  bool OptionalWriteExternal = false;
  std::string AppURLScheme;
  // Link schemes besides http, https and the app's own that an event popup may open (an
  // app store, a messenger); any other link from the server is not opened.
  std::vector<std::string> eventLinkSchemes;
  bool MuteEventLog = false;
  // The most bytes one downloaded content file may have, whatever the content list
  // declares: a larger item is not downloaded, and an answer growing past it is cut off.
  std::uint64_t contentMaxBytes = std::uint64_t{256} * 1024 * 1024;
  std::string appId_amazon;
  std::string appId_googlemarket;
  std::string appId_appstore;
  std::string storeId_amazon;
  std::string storeId_googlemarket;
  std::string bundleId_appstore;
  std::string storeId_appstore;
  AndroidPlatform androidPlatform = AndroidPlatform::Google;  // "AndroidPlatform" in the file
  BuildTarget buildTarget = BuildTarget::Android;

  // Servers. The version server's production base has the path "/app/version", its test
  // base the path "/version".
  std::string versionServerUrl;
  std::string versionServerTestUrl;
  std::string eventLogUrl;
  std::string probeHost;  // a host name looked up to tell whether the network is there
  std::string appStoreHost;
  std::string testModeClassName;  // the native class whose IsTestMode(context) decides
  std::string privacyPolicyUrl;
  std::string termsOfServiceUrl;
  std::string appTermsUrl;
  std::string openSourceLicenseUrlAndroid;
  std::string openSourceLicenseUrl;

  bool operator==(const LumoProjectAppSettings&) const = default;

  // Reads the record's JSON object. A field that is absent keeps its default; a field of
  // the wrong type or value keeps its default and adds a line to the problems, as does a
  // field the record does not know. No settings (and the reason as the only problem)
  // when the text is not a JSON object.
  [[nodiscard]] static AppSettingsRead FromJson(std::string_view text);

  // Every field holding a server URL, for changes that apply to all of them.
  [[nodiscard]] std::vector<std::string*> ServerUrls();
};

// What reading a settings record found. Problems are warnings: each field they name kept
// its default, and the settings are still good to use.
struct AppSettingsRead {
  std::optional<LumoProjectAppSettings> settings;  // empty when the text is no JSON object
  std::vector<std::string> problems;               // one line each, for the log

  [[nodiscard]] explicit operator bool() const { return settings.has_value(); }
};

}  // namespace Lumora::Util::EngineEditor
