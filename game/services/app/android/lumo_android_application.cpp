/*
 * Answers the game's questions about the device by passing them to the installed bridge and
 * turning the replies into plain values. The link and the data path live in run-wide state, while
 * the bar height and the test-mode class name belong to the instance. Awake prepares what needs no
 * bridge, Start makes the first bridge calls, and each resume reads the link again. Start and
 * resume log a failed call and carry on, whereas the query methods let the bridge's error reach
 * their caller.
 */
#include "game/services/app/android/lumo_android_application.hpp"

#include <exception>
#include <optional>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/platform/platform.hpp"
#include "game/services/app/app_dialogs.hpp"
#include "game/services/app/lumo_setting_app_infomation.hpp"
#include "game/services/app/storage_space.hpp"
#include "game/services/platform/term_text.hpp"

namespace Lumora::Util {
namespace {

using engine::Log;

// One question for the system. Without an explanation the system is asked directly; with one, our
// own dialog comes first.
struct PermissionRequest {
  std::string permission;
  std::optional<std::string> explanation;
};

// Notification has no request of its own; kinds without an Android permission ask about
// an empty name, which the system never grants.
std::optional<PermissionRequest> RequestFor(LumoPermissionDefine permissionDefine) {
  switch (permissionDefine) {
    case LumoPermissionDefine::Camera:
      return PermissionRequest{AndroidPermissionString::Camera,
                               TermText::Get("camer_permission_denied")};
    case LumoPermissionDefine::Mic: return PermissionRequest{AndroidPermissionString::Mic, {}};
    case LumoPermissionDefine::StorageWrite:
      return PermissionRequest{AndroidPermissionString::StorageWrite, {}};
    case LumoPermissionDefine::StorageRead:
      return PermissionRequest{AndroidPermissionString::StorageRead, {}};
    case LumoPermissionDefine::Notification: return std::nullopt;
    case LumoPermissionDefine::DeviceConnect:
    case LumoPermissionDefine::Network: return PermissionRequest{"", {}};
  }
  return PermissionRequest{"", {}};
}

}  // namespace

AndroidAppState& LumoAndroidApplication::State() { return engine::RunState<AndroidAppState>(); }

AndroidBridge& LumoAndroidApplication::Bridge() {
  AndroidBridge* bridge = AndroidBridge::Current();
  if (!bridge) throw AndroidBridgeError("the game does not run on an Android device");
  return *bridge;
}

// Clears the link so that nothing from an earlier instance in the same run shows before Start
// reads the intent.
void LumoAndroidApplication::Awake() {
  PersistentSingleton<LumoAndroidApplication>::Awake();
  testModeSwitch = EngineEditor::LumoSettingAppInfomation::Instance()->testModeClassName;
  dataPath() = engine::Platform::dataFolder().string() + "/DLC/gals/";
  deepLinkURL().clear();
}

void LumoAndroidApplication::Start() {
  // The link is read first, so a failure while measuring the bar does not lose it. If reading the
  // link fails, the bar is not measured and its height stays 0.
  try {
    ReadIntent();
    MeasureNavigationBar();
  } catch (const std::exception& error) {
    Log::Error(std::string("LumoAndroidApplication: [Exception] ") + error.what());
  }
}

void LumoAndroidApplication::OnApplicationPause(bool paused) {
  if (paused) return;
  try {
    ReadIntent();
  } catch (const std::exception& error) {
    Log::Error(std::string("LumoAndroidApplication: [Exception] ") + error.what());
  }
}

void LumoAndroidApplication::ReadIntent() {
  AndroidBridge& bridge = Bridge();
  (void)bridge.IntentExtras();  // read as the system hands it over; nothing uses it yet
  // A resume without a link overwrites the earlier one with an empty string, so an old link is not
  // reported again.
  deepLinkURL() = bridge.IntentDataString().value_or("");
}

void LumoAndroidApplication::MeasureNavigationBar() {
  AndroidBridge& bridge = Bridge();
  const int showId = bridge.GetIdentifier("config_showNavigationBar", "bool", "android");
  // A system without the resource has no soft navigation bar to measure.
  if (showId == 0 || !bridge.GetBoolean(showId)) return;
  const int heightId = bridge.GetIdentifier("navigation_bar_height", "dimen", "android");
  if (heightId != 0) nSoftNaviHeight = bridge.GetDimensionPixelSize(heightId);
}

std::string LumoAndroidApplication::WithLineBreaks(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Looks for a backslash followed by the letter n: the four characters a, \, n, b become three.
    // The length test keeps a backslash at the very end of the text as it is.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Static, so the waiting callback holds only `result` and does not depend on this component still
// existing. Denied and ShouldAsk both come out as false.
void LumoAndroidApplication::Request(const std::string& permission,
                                     std::function<void(bool)> result) {
  Bridge().RequestPermission(permission, [result = std::move(result)](PermissionState state) {
    if (result) result(state == PermissionState::Granted);
  });
}

void LumoAndroidApplication::PermissionCheck(LumoPermissionDefine permissionDefine,
                                             std::function<void(bool)> result) {
  const auto request = RequestFor(permissionDefine);
  if (!request) return;
  // A permission already held is answered before this call returns; otherwise the answer comes
  // through the bridge's callback, so callers must cope with both timings.
  if (Bridge().CheckPermission(request->permission) == PermissionState::Granted) {
    if (result) result(true);
    return;
  }
  if (!request->explanation) {
    Request(request->permission, std::move(result));
    return;
  }
  // Copied because `request` is local and is gone by the time the dialog's button is pressed.
  const std::string permission = request->permission;
  AppDialogs::ShowDialog({"Message", WithLineBreaks(*request->explanation), "ok", "cancle",
                          [permission, result = std::move(result)] { Request(permission, result); },
                          [] {}});
}

bool LumoAndroidApplication::IsPermission(LumoPermissionDefine permissionDefine) {
  const auto request = RequestFor(permissionDefine);
  if (!request) return false;
  return Bridge().CheckPermission(request->permission) == PermissionState::Granted;
}

bool LumoAndroidApplication::IsTestModeNonMessage() {
  return Bridge().CallIsTestMode(testModeSwitch);
}

bool LumoAndroidApplication::IsTestMode() {
  const bool testMode = IsTestModeNonMessage();
  if (testMode) AppDialogs::ShowToast("Test mode for Android.", false);
  return testMode;
}

bool LumoAndroidApplication::CheckAvailableStorageSpace(std::int64_t checkSize) {
  AndroidBridge& bridge = Bridge();
  const std::string path = bridge.DataDirectoryPath();
  // The product is taken in unsigned 64-bit, so large disks do not overflow: 4096-byte blocks
  // times 1,953,125 free ones gives 8,000,000,000 bytes.
  const auto blockSize = static_cast<std::uint64_t>(bridge.StatFsBlockSizeLong(path));
  const auto blocks = static_cast<std::uint64_t>(bridge.StatFsAvailableBlocksLong(path));
  return HasRoomForDownload(blockSize * blocks, checkSize);
}

}  // namespace Lumora::Util
