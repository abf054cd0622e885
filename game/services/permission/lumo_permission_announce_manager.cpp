/*
 * Turns a permission flag into its Android permission string and hands that to the platform's
 * permission service without a callback, so the user's answer is not seen here. A flag without a
 * string ends in a log line, and the iOS request does nothing.
 */
#include "game/services/permission/lumo_permission_announce_manager.hpp"

#include <optional>
#include <string>

#include "engine/core/log.hpp"
#include "game/services/permission/permission_platform.hpp"

namespace Lumora::Util {
namespace {

std::optional<std::string> AndroidStringOf(LumoPermissionDefine permission) {
  switch (permission) {
    case LumoPermissionDefine::Camera: return AndroidPermissionString::Camera;
    case LumoPermissionDefine::Mic: return AndroidPermissionString::Mic;
    case LumoPermissionDefine::StorageWrite: return AndroidPermissionString::StorageWrite;
    case LumoPermissionDefine::StorageRead: return AndroidPermissionString::StorageRead;
    // Flags without a string of their own end here, and the empty result tells the caller to ask
    // nothing.
    default: return std::nullopt;
  }
}

}  // namespace

void LumoPermissionAnnounceManager::RequestPermissionAndroid(LumoPermissionDefine permission) {
  const auto name = AndroidStringOf(permission);
  if (!name) {
    engine::Log::Info("LumoPermissionAnnounceManager: flag " +
                      std::to_string(static_cast<int>(permission)) +
                      " has no Android permission; nothing is asked.");
    return;
  }
  permission_platform::RequestPermission(*name, nullptr);
}

void LumoPermissionAnnounceManager::RequestPermissionIOS(LumoPermissionDefine /*permission*/) {}

}  // namespace Lumora::Util
