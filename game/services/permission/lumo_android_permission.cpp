#include "game/services/permission/lumo_android_permission.hpp"

#include <string>

#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/services/permission/permission_platform.hpp"

namespace {

// ATT is an iOS question: Android has nothing to ask, so it counts as granted.
bool HasAndroidPermission(PermissionType type, const std::optional<std::string>& p) {
  if (type != PermissionType::ATT && p) return true;
  engine::Log::Info(std::string("LumoAndroidPermission: ") + std::string(PermissionTypeName(type)) +
                    " has no Android permission; nothing to ask.");
  return false;
}

}  // namespace

engine::Routine LumoAndroidPermission::corRequestPermission(PermissionType _type) {
  if (auto permission = PermissionStringOf(_type)) p = permission;
  if (!HasAndroidPermission(_type, PermissionStringOf(_type))) co_return;
  const std::string permission = *p;
  if (permission_platform::QueryPermission(permission) != permission_state::Granted) {
    auto pending = std::make_shared<PendingAnswer>();
    permission_platform::RequestPermission(permission,
                                           [pending](int) { pending->answered = true; });
    co_await engine::RealSeconds(kSecondsAfterRequest);
    // The system dialog holds the focus while it is up.
    // The local owns the answer; the lambda of a co_await operand must own nothing
    // (see engine::Until).
    const PendingAnswer* answer = pending.get();
    co_await engine::Until(
        [answer] { return answer->answered && engine::Application::isFocused(); });
  }
  const bool granted =
      permission_platform::QueryPermission(permission) == permission_state::Granted;
  engine::Prefs::SetInt(std::string(PermissionTypeName(_type)), granted ? 1 : 0);
}

int LumoAndroidPermission::CheckPermission(PermissionType _type) {
  if (auto permission = PermissionStringOf(_type)) p = permission;
  if (!HasAndroidPermission(_type, PermissionStringOf(_type))) return permission_state::Granted;
  if (permission_platform::QueryPermission(*p) == permission_state::Granted)
    return permission_state::Granted;
  return engine::Prefs::HasKey(std::string(PermissionTypeName(_type)))
             ? permission_state::Denied
             : permission_state::ShouldAsk;
}
