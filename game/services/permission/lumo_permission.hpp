#pragma once
// A runtime-permission requester: asks for one permission type and tells its state. The
// game's flow asks for none itself; these are offered to the parts that will.
#include "engine/core/routine.hpp"
#include "game/services/permission/permission_type.hpp"

class LumoPermission {
 public:
  virtual ~LumoPermission() = default;
  // Asks the user when the permission is not granted yet, and records the answer.
  virtual engine::Routine corRequestPermission(PermissionType _type) = 0;
  // A permission_state code.
  [[nodiscard]] virtual int CheckPermission(PermissionType _type) = 0;
};
