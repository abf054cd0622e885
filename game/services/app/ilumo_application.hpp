#pragma once
// What the game asks the platform about the app itself: its download folder, runtime
// permissions, test mode, the link that opened it and the free storage. Each platform
// (an Android device, the desktop) answers in its own implementation.
#include <cstdint>
#include <functional>
#include <string>

#include "game/services/app/lumo_permission_define.hpp"

namespace Lumora::Util {

class ILumoApplication {
 public:
  virtual ~ILumoApplication() = default;

  [[nodiscard]] virtual std::string GetDataPath() = 0;
  // `result` is told whether the permission is held once the platform knows; some
  // platforms never call it (a declined explanation, a permission without a request).
  virtual void PermissionCheck(LumoPermissionDefine permissionDefine,
                               std::function<void(bool)> result) = 0;
  [[nodiscard]] virtual bool IsPermission(LumoPermissionDefine permissionDefine) = 0;
  // May tell the user that the device is in test mode.
  [[nodiscard]] virtual bool IsTestMode() = 0;
  [[nodiscard]] virtual bool IsTestModeNonMessage() = 0;
  // "" when the app was not opened by a link.
  [[nodiscard]] virtual std::string GetDeeplinkURL() = 0;
  // Whether more than twice `checkSize` bytes are free where downloads are stored.
  [[nodiscard]] virtual bool CheckAvailableStorageSpace(std::int64_t checkSize) = 0;
};

}  // namespace Lumora::Util
