#include "engine/core/component.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace engine {

Component::~Component() {
  // Routines never outlive their host.
  if (Scheduler* s = Scheduler::Current()) {
    const std::vector<RoutineId> ids = std::move(routines_);
    routines_.clear();
    for (RoutineId id : ids)
      if (id.generation != 0) s->Stop(id);
  }
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  World& world = owner_->world_;
  if (enabled) {
    if (owner_->activeInHierarchy_ && !world.isBuilding() && !destroyed_) {
      Ref<Component> ref(this);
      if (!awoken_) {
        awoken_ = true;
        Awake();
      }
      if (ref && !live_) {
        live_ = true;
        OnEnable();
        if (ref && !started_) world.pendingStarts_.emplace_back(this);
      }
    }
  } else if (live_) {
    live_ = false;  // routines keep running: only deactivating the object stops them
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!owner_->activeInHierarchy_ || destroyed_) {
    Log::Warning("routine not started: " + owner_->name() + " is not active");
    return {};
  }
  return RoutineHandle(owner_->world_.scheduler().Start(std::move(routine), objectId()));
}

void Component::StopRoutine(RoutineHandle& handle) {
  owner_->world_.scheduler().Stop(handle.id());
  handle.reset();
}

void Component::StopAllRoutines() {
  if (routines_.empty()) return;
  // The list is handed over whole, so that each stop need not find its own entry in it;
  // routines started by what the stops run go into a fresh list.
  const std::vector<RoutineId> ids = std::move(routines_);
  routines_.clear();
  finishedRoutines_ = 0;
  Scheduler& scheduler = owner_->world_.scheduler();
  for (RoutineId id : ids)
    if (id.generation != 0) scheduler.Stop(id);
}

}  // namespace engine
