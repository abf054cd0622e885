#pragma once
// Behaviour attached to a scene object. Hooks, in the order the world calls them:
// Awake (creation), OnEnable, Start (first frame), Update (every frame), OnDisable,
// OnDestroy; plus application focus and pause notifications.
#include <cstdint>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  [[nodiscard]] GameObject& gameObject() const { return *owner_; }
  [[nodiscard]] Transform& transform() const { return owner_->transform(); }
  [[nodiscard]] const std::string& name() const { return owner_->name(); }

  [[nodiscard]] bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  [[nodiscard]] bool isActiveAndEnabled() const { return live_; }

  // Starts a routine hosted by this component: it runs at once up to its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  [[nodiscard]] std::uint64_t creationOrder() const { return creationOrder_; }
  [[nodiscard]] bool started() const { return started_; }

 private:
  friend class GameObject;
  friend class World;
  friend class Scheduler;

  GameObject* owner_ = nullptr;
  std::uint64_t creationOrder_ = 0;
  std::size_t worldIndex_ = 0;  // where the world's update list holds it
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable delivered and not yet disabled
  bool started_ = false;
  bool destroyed_ = false;
  std::vector<RoutineId> routines_;   // the routines this component hosts; empty ids: ended
  std::size_t finishedRoutines_ = 0;  // empty ids in routines_
};

}  // namespace engine
