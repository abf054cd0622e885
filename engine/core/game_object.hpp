#pragma once
// A scene object: name, tag, activation, hierarchy, transform and components. Parents own
// their children and their components; roots are owned by the world.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"

namespace engine {

class Component;
class World;

class GameObject final : public Object {
 public:
  // Creates an object in the current world, as a root or under `parent`.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  ~GameObject() override;

  [[nodiscard]] const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  [[nodiscard]] bool activeSelf() const { return activeSelf_; }
  [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  [[nodiscard]] Transform& transform() { return transform_; }
  [[nodiscard]] const Transform& transform() const { return transform_; }

  [[nodiscard]] GameObject* parent() const { return parent_; }
  // Moves the object under `parent` (nullptr: a root of the scene). With
  // `keepWorldPosition` the world position is kept, otherwise the local one.
  void SetParent(GameObject* parent, bool keepWorldPosition = false);
  [[nodiscard]] std::size_t childCount() const { return children_.size(); }
  [[nodiscard]] GameObject* GetChild(std::size_t index) const;
  [[nodiscard]] GameObject* FindChild(std::string_view name) const;  // direct children
  // A path of child names joined by "/", looked up from this object down.
  [[nodiscard]] GameObject* FindPath(std::string_view path) const;
  [[nodiscard]] std::size_t GetSiblingIndex() const;
  void SetAsLastSibling();
  [[nodiscard]] bool IsDescendantOf(const GameObject* ancestor) const;

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  template <typename T>
  [[nodiscard]] T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  [[nodiscard]] std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Searches this object, then its descendants in order.
  template <typename T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  // Every T on this object and its descendants, depth first; inactive ones too when asked.
  template <typename T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
  }
  template <typename T>
  [[nodiscard]] T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const {
    return components_;
  }
  [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& children() const {
    return children_;
  }

  [[nodiscard]] bool isPersistent() const { return persistent_; }
  [[nodiscard]] bool isDestroyRequested() const { return destroyRequested_; }

 private:
  friend class World;
  friend class Component;
  GameObject(World& world, std::string name);
  void Attach(std::unique_ptr<Component> component);
  void RefreshHierarchyActivation();

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when the object joins the world
  bool persistent_ = false;
  bool destroyRequested_ = false;
  GameObject* parent_ = nullptr;
  Transform transform_{*this};
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Activates or deactivates the object `object` refers to; does nothing once it is destroyed,
// so a step may switch hints and props that another step has already removed.
inline void SetActiveIfAlive(const Ref<GameObject>& object, bool active) {
  if (GameObject* alive = object.get()) alive->SetActive(active);
}

}  // namespace engine
