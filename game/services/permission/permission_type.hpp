#pragma once
// The runtime permissions the game can ask for, their Android permission strings and the
// state codes the permission queries answer.
#include <optional>
#include <string>
#include <string_view>

enum class PermissionType : int { Camera = 0, Mic = 1, Storage = 2, ATT = 3 };

// The same codes as the platform's permission service.
namespace permission_state {
inline constexpr int Denied = 0;
inline constexpr int Granted = 1;
inline constexpr int ShouldAsk = 2;
}  // namespace permission_state

// "android.permission.CAMERA" and so on; none for ATT, which Android does not have.
[[nodiscard]] std::optional<std::string> PermissionStringOf(PermissionType type);
// The enumeration name ("Camera"), which is also the preference key of the type's answer.
[[nodiscard]] std::string_view PermissionTypeName(PermissionType type);
