#pragma once
// Base of the services that exist once per process and survive scene loads. Instance()
// creates the one instance on first use, on a new object named after the type's full
// name (T::kTypeName, such as "Lumora.Util.LumoSoundManager").
#include <mutex>
#include <string>

#include "engine/core/application.hpp"
#include "engine/core/component.hpp"
#include "engine/core/world.hpp"

template <typename T>
class PersistentSingleton : public engine::Component {
 public:
  static constexpr int nFrameRate = 60;

  static T* Instance() {
    if (!_instance) {
      std::lock_guard lock(_syncobj);
      if (!_instance) {
        engine::World& world = engine::World::Require();
        engine::GameObject* object = engine::GameObject::Create(std::string(T::kTypeName));
        T* created = object->AddComponent<T>();
        _instance = created;
        world.MarkPersistent(object);
      }
    }
    return _instance.get();
  }

  // Creation work of a derived type runs after this.
  void Awake() override {
    engine::Application::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(nFrameRate);
  }

 private:
  static inline engine::Ref<T> _instance;
  static inline std::mutex _syncobj;
};
