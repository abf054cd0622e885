#pragma once
// The loaded scene objects of the running game and the per-frame calls into their
// components. One world runs at a time (World::Current()).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/scheduler.hpp"
#include "engine/core/time.hpp"

namespace engine {

class Component;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  [[nodiscard]] static World* Current();
  [[nodiscard]] static World& Require();

  GameObject* CreateObject(std::string name, GameObject* parent);
  // Destruction happens at the end of the frame: disable hooks, then destroy hooks.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Keeps a root object (or the root above it) alive across scene loads.
  void MarkPersistent(GameObject* object);

  // Roots in scene order: the scene's roots, then the persistent ones.
  [[nodiscard]] std::vector<GameObject*> Roots() const;
  // First object in scene order (depth first) with this name; with `includeInactive`
  // false only objects active in the hierarchy are found.
  [[nodiscard]] GameObject* FindByName(std::string_view name, bool includeInactive = false) const;
  // First object whose own name and ancestors' names end with `path` ("a/b/c").
  [[nodiscard]] GameObject* FindByPath(std::string_view path, bool includeInactive = true,
                                       const GameObject* under = nullptr) const;
  [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
  [[nodiscard]] std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  void ForEachObject(const std::function<void(GameObject&)>& visit) const;  // scene order

  template <typename T>
  [[nodiscard]] std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (c)
        if (auto* t = dynamic_cast<T*>(c))
          if (includeInactive || IsLive(c)) out.push_back(t);
    return out;
  }

  // While a scope is open, creation and enable hooks wait, so that a scene or prefab
  // builder can fill in fields first; closing the outermost scope delivers them.
  class BuildScope {
   public:
    explicit BuildScope(World& world);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    World& world_;
  };
  [[nodiscard]] bool isBuilding() const { return buildDepth_ > 0; }

  [[nodiscard]] Scheduler& scheduler() { return scheduler_; }
  [[nodiscard]] TimeState& time() { return time_; }

  // Frame phases, called by the engine in this order.
  void BeginFrame(float frameSeconds);
  void RunStarts();
  void RunUpdates();
  void RunRoutines();
  void RunEndOfFrame();  // end-of-frame routines and destruction
  void AdvanceTime();

  // Destroys every object that is not persistent, at once (used by scene loads).
  void ClearScene();
  void NotifyFocus(bool focused);
  void NotifyPause(bool paused);

  // Hooks for objects that became active (activation and build scopes).
  void DeliverEnable(GameObject& root);
  void DeliverDisable(GameObject& root);

 private:
  friend class GameObject;
  friend class Component;
  static bool IsLive(const Component* c);
  void Register(Component* component);
  void Unregister(Component* component);
  void CompactComponents();  // drops the emptied entries, keeping creation order
  void DestroyNow(GameObject* object);
  void DestroyNow(Component* component);
  std::unique_ptr<GameObject> Detach(GameObject* object);

  std::vector<std::unique_ptr<GameObject>> sceneRoots_;
  std::vector<std::unique_ptr<GameObject>> persistentRoots_;
  std::vector<Component*> components_;  // creation order; nulls are compacted away
  static constexpr std::size_t kNoRoot = static_cast<std::size_t>(-1);
  std::size_t clearedRoot_ = kNoRoot;  // the scene root being torn down by ClearScene
  std::size_t nullComponents_ = 0;
  std::uint64_t createdComponents_ = 0;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  int buildDepth_ = 0;
  bool iteratingComponents_ = false;
  Scheduler scheduler_;
  TimeState time_;
  World* previous_ = nullptr;
};

}  // namespace engine
