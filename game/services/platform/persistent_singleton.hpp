#pragma once
// Base of the services that exist once per run and survive scene loads. Instance()
// creates the run's one instance on first use, on a new object named after the type's
// full name (T::kTypeName, such as "Lumora.Util.LumoSoundManager"). The handle to it
// belongs to the run, so a run started after another makes its own.
//
// Promises:
// - Usage: main thread only, like the world the object lives in.
// - Allocation: the object and its component on first use in a run; later calls are a
//   look-up of the run's state.
#include <string>

#include "engine/core/application.hpp"
#include "engine/core/component.hpp"
#include "engine/core/run_context.hpp"
#include "engine/core/world.hpp"

// The instance of T in one run; none until Instance() made it, none again once it is gone.
template <typename T>
struct PersistentSingletonState {
  engine::Ref<T> instance;
};

template <typename T>
class PersistentSingleton : public engine::Component {
 public:
  static constexpr int nFrameRate = 60;

  static T* Instance() {
    engine::Ref<T>& instance = engine::RunState<PersistentSingletonState<T>>().instance;
    if (!instance) {
      engine::World& world = engine::World::Require();
      engine::GameObject* object = engine::GameObject::Create(std::string(T::kTypeName));
      instance = object->AddComponent<T>();
      world.MarkPersistent(object);
    }
    return instance.get();
  }

  // The run's instance if one was made and still lives; reading it never makes one.
  [[nodiscard]] static T* Live() {
    auto* state = engine::RunContext::Current().Find<PersistentSingletonState<T>>();
    return state ? state->instance.get() : nullptr;
  }

  // Creation work of a derived type runs after this.
  void Awake() override {
    engine::Application::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(nFrameRate);
  }
};
