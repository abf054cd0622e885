#pragma once
// Fire-and-forget permission requests by flag: the system asks the user, and nobody waits
// for the answer.
#include "game/services/app/lumo_permission_define.hpp"

namespace Lumora::Util {

class LumoPermissionAnnounceManager {
 public:
  LumoPermissionAnnounceManager() = delete;
  // Camera, Mic, StorageWrite and StorageRead are asked for; other flags have no Android
  // permission and do nothing.
  static void RequestPermissionAndroid(LumoPermissionDefine permission);
  static void RequestPermissionIOS(LumoPermissionDefine permission);
};

}  // namespace Lumora::Util
