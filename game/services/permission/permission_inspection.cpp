/*
 * Registers two named values whose lambdas look them up when called, so a reader gets the present
 * state and not the one at registration.
 */
#include "game/services/permission/permission_inspection.hpp"

#include "engine/core/inspect.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"

namespace Lumora::Util {

void RegisterPermissionInspection() {
  using engine::InspectValue;
  engine::Inspector::Register("permissionNoticeShown", [] {
    // Without a current world the notice counts as not shown.
    const engine::World* world = engine::World::Current();
    return InspectValue(world && world->FindByName("PermissionCanvas") != nullptr);
  });
  engine::Inspector::Register(
      "timeScale", [] { return InspectValue(static_cast<double>(engine::Time::timeScale())); });
}

}  // namespace Lumora::Util
