#pragma once
// The run's permission requester, on its own object "PermissionObj" that survives scene
// loads: requests run as routines there, so they outlive the scene that asked.
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "game/services/permission/lumo_permission.hpp"

class LumoPermissionOperator : public engine::Component {
 public:
  static constexpr const char* kObjectName = "PermissionObj";

  // Made with its object and requester on first use in a run.
  static LumoPermissionOperator* Instance();

  // Ends when the request has been answered and recorded.
  static engine::Routine corPermissionRequest(PermissionType _type);
  [[nodiscard]] static int CheckPermission(PermissionType _type);

 private:
  std::unique_ptr<LumoPermission> lumoPermission;
};
