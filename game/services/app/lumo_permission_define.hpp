#pragma once
// The runtime permissions the game asks about, as flag values, and the Android names of
// the ones that have a system permission.
#include <string>

namespace Lumora::Util {

enum class LumoPermissionDefine : int {
  Camera = 1,
  Mic = 2,
  StorageWrite = 4,
  StorageRead = 8,
  Notification = 16,
  DeviceConnect = 32,
  Network = 64
};

struct AndroidPermissionString {
  static inline const std::string Camera = "android.permission.CAMERA";
  static inline const std::string StorageWrite = "android.permission.WRITE_EXTERNAL_STORAGE";
  static inline const std::string StorageRead = "android.permission.READ_EXTERNAL_STORAGE";
  static inline const std::string Mic = "android.permission.RECORD_AUDIO";
};

}  // namespace Lumora::Util
