#include "game/services/permission/lumo_permission_operator.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/run_context.hpp"
#include "engine/core/world.hpp"
#include "game/services/permission/lumo_android_permission.hpp"

namespace {

struct PermissionOperatorState {
  engine::Ref<LumoPermissionOperator> instance;
};

}  // namespace

LumoPermissionOperator* LumoPermissionOperator::Instance() {
  engine::Ref<LumoPermissionOperator>& instance =
      engine::RunState<PermissionOperatorState>().instance;
  if (!instance) {
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    auto* created = object->AddComponent<LumoPermissionOperator>();
    created->lumoPermission = std::make_unique<LumoAndroidPermission>();
    instance = created;
    engine::World::Require().MarkPersistent(object);
  }
  return instance.get();
}

engine::Routine LumoPermissionOperator::corPermissionRequest(PermissionType _type) {
  LumoPermissionOperator* host = Instance();
  engine::RoutineHandle request =
      host->StartRoutine(host->lumoPermission->corRequestPermission(_type));
  co_await request;
}

int LumoPermissionOperator::CheckPermission(PermissionType _type) {
  return Instance()->lumoPermission->CheckPermission(_type);
}
