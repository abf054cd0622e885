/*
 * Keeps one process-wide requester beside a persistent object, both made by the first call. The
 * request runs as a routine of that object while the calling routine waits for it to end.
 */
#include "game/services/permission/lumo_permission_operator.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/services/permission/lumo_android_permission.hpp"

LumoPermissionOperator* LumoPermissionOperator::Instance() {
  if (!instance) {
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    instance = object->AddComponent<LumoPermissionOperator>();
    permissionObj = object;
    lumoPermission = std::make_unique<LumoAndroidPermission>();
    engine::World::Require().MarkPersistent(object);
  }
  return instance.get();
}

engine::Routine LumoPermissionOperator::corPermissionRequest(PermissionType _type) {
  LumoPermissionOperator* host = Instance();
  engine::RoutineHandle request = host->StartRoutine(lumoPermission->corRequestPermission(_type));
  co_await request;
}

int LumoPermissionOperator::CheckPermission(PermissionType _type) {
  // Called only for its effect: it fills lumoPermission, which is still null before the first use.
  Instance();
  return lumoPermission->CheckPermission(_type);
}
