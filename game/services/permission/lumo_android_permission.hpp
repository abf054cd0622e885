#pragma once
// Permissions through the platform's permission service. Each answer is remembered under
// the type's name ("Camera", 1 granted at that time, 0 not), which is how a refused
// permission is told from one never asked.
#include <memory>
#include <optional>
#include <string>

#include "game/services/permission/lumo_permission.hpp"

class LumoAndroidPermission final : public LumoPermission {
 public:
  static constexpr float kSecondsAfterRequest = 0.2f;

  // The permission string of the last request or query.
  std::optional<std::string> p;

  engine::Routine corRequestPermission(PermissionType _type) override;
  [[nodiscard]] int CheckPermission(PermissionType _type) override;

 private:
  // Shared with the service's answer, which may come after this requester is gone.
  struct PendingAnswer {
    bool answered = false;
  };
};
