/*
 * Answers permission questions in permission_state codes with or without an Android bridge: the
 * bridge's states are translated by CodeOf, and without a bridge everything counts as granted. It
 * also copies the row flags of the settings record into the arrays that the notice turns into
 * masks.
 */
#include "game/services/permission/permission_platform.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "game/services/app/android/android_bridge.hpp"
#include "game/services/app/lumo_setting_app_infomation.hpp"
#include "game/services/permission/permission_type.hpp"

namespace permission_platform {
namespace {

using Lumora::Util::AndroidBridge;

int CodeOf(Lumora::Util::PermissionState state) {
  switch (state) {
    case Lumora::Util::PermissionState::Granted: return permission_state::Granted;
    case Lumora::Util::PermissionState::Denied: return permission_state::Denied;
    case Lumora::Util::PermissionState::ShouldAsk: return permission_state::ShouldAsk;
  }
  // Reached only by a value outside the three enumerators, which then counts as refused.
  return permission_state::Denied;
}

}  // namespace

NoticeSelection ReadNoticeSelection() {
  const auto* settings = Lumora::Util::EngineEditor::LumoSettingAppInfomation::Instance();
  if (!settings) {
    engine::Log::Error("The settings record is missing; the permission notice lists nothing.");
    return {};
  }
  NoticeSelection selection;
  // The order must match LumoPermissionNotice::lstPermissionImage, since position i becomes mask
  // bit i and picks picture i: camera at position 2 gives mask 4.
  selection.require = {settings->RequireInternet, settings->RequireNetworkState,
                       settings->RequireCamera, settings->RequireRecord,
                       settings->RequireWriteExternal};
  selection.optional = {settings->OptionalInternet, settings->OptionalNetworkState,
                        settings->OptionalCamera, settings->OptionalRecord,
                        settings->OptionalWriteExternal};
  return selection;
}

int QueryPermission(const std::string& permission) {
  AndroidBridge* bridge = AndroidBridge::Current();
  if (!bridge) return permission_state::Granted;
  return CodeOf(bridge->CheckPermission(permission));
}

void RequestPermission(const std::string& permission, std::function<void(int state)> answered) {
  AndroidBridge* bridge = AndroidBridge::Current();
  if (!bridge) {
    engine::Log::Info("No runtime permissions on this platform; " + permission + " is granted.");
    // Without a bridge the callback runs inside this call, before it returns.
    if (answered) answered(permission_state::Granted);
    return;
  }
  bridge->RequestPermission(permission,
                            [answered = std::move(answered)](Lumora::Util::PermissionState state) {
                              // Callers that do not wait for the answer pass nullptr, and calling
                              // an empty std::function would throw.
                              if (answered) answered(CodeOf(state));
                            });
}

}  // namespace permission_platform
