/*
 * Maps a permission type to its Android permission string and to the fixed name its answer is
 * remembered under. Changing a returned name would lose touch with answers already stored under
 * the old one.
 */
#include "game/services/permission/permission_type.hpp"

std::optional<std::string> PermissionStringOf(PermissionType type) {
  switch (type) {
    case PermissionType::Camera: return "android.permission.CAMERA";
    case PermissionType::Mic: return "android.permission.RECORD_AUDIO";
    case PermissionType::Storage: return "android.permission.WRITE_EXTERNAL_STORAGE";
    case PermissionType::ATT: break;
  }
  return std::nullopt;
}

std::string_view PermissionTypeName(PermissionType type) {
  switch (type) {
    case PermissionType::Camera: return "Camera";
    case PermissionType::Mic: return "Mic";
    case PermissionType::Storage: return "Storage";
    case PermissionType::ATT: return "ATT";
  }
  return "Unknown";
}
