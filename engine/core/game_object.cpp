/*
 * Keeps the scene tree consistent while objects are activated, moved and given components. An
 * object is active in the hierarchy when its own flag is set, its parent is active and its
 * destruction has not been requested. SetActive and SetParent both end in
 * RefreshHierarchyActivation, which settles the flags and then has the world deliver the hooks.
 */
#include "engine/core/game_object.hpp"

#include <algorithm>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)) {}

GameObject::~GameObject() {
  children_.clear();
  for (auto& c : components_) world_.Unregister(c.get());
  components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  return World::Require().CreateObject(std::move(name), parent);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  components_.push_back(std::move(component));
  world_.Register(c);
  // Under an inactive object, or while the world is building, no hook runs here. Otherwise Awake
  // and OnEnable have run before AddComponent returns.
  if (!activeInHierarchy_ || world_.isBuilding()) return;
  Ref<Component> ref(c);
  c->awoken_ = true;
  c->Awake();
  // Awake may destroy the component, disable it or change the object's activation, so all of this
  // is checked again. ref comes first: the other tests read memory that is only there if the
  // component, and so its owner, survived.
  if (ref && c->enabled_ && !c->live_ && activeInHierarchy_) {
    c->live_ = true;
    c->OnEnable();
    if (ref) world_.pendingStarts_.emplace_back(c);
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshHierarchyActivation();
}

void GameObject::RefreshHierarchyActivation() {
  const bool should =
      activeSelf_ && (!parent_ || parent_->activeInHierarchy_) && !destroyRequested_;
  if (should == activeInHierarchy_) return;
  // Flags first for the whole subtree, then hooks, so that a hook sees a consistent tree.
  struct Flip {
    static void Apply(GameObject& o, bool on) {
      o.activeInHierarchy_ = on && o.activeSelf_;
      if (!o.activeInHierarchy_ && on) return;  // an inactive child keeps its subtree off
      // Children switched off themselves are skipped in both directions, since a change above them
      // leaves them inactive.
      for (auto& child : o.children_)
        if (child->activeSelf_) Apply(*child, on);
    }
  };
  Flip::Apply(*this, should);
  if (should)
    world_.DeliverEnable(*this);
  else
    world_.DeliverDisable(*this);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
  if (parent == parent_) return;
  // A cycle would leave the objects owning each other through children_, and the walk in
  // IsDescendantOf would not end.
  if (parent && (parent == this || parent->IsDescendantOf(this))) {
    Log::Error("cannot move " + name_ + " under its own descendant");
    return;
  }
  // Read while the old parent still applies, because the same local values mean another world
  // position under a new one.
  const Vec3 worldPos = transform_.position();
  const Quat worldRot = transform_.rotation();
  std::unique_ptr<GameObject> owned = world_.Detach(this);
  if (!owned) return;
  // Persistence is lost under a parent, so a later move back to the top level lands among the
  // scene roots.
  if (persistent_ && parent) persistent_ = false;
  parent_ = parent;
  if (parent)
    parent->children_.push_back(std::move(owned));
  else if (persistent_)
    world_.persistentRoots_.push_back(std::move(owned));
  else
    world_.sceneRoots_.push_back(std::move(owned));
  if (keepWorldPosition) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
  }
  RefreshHierarchyActivation();
}

GameObject* GameObject::GetChild(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (const auto& child : children_)
    if (child->name_ == name) return child.get();
  return nullptr;
}

// For "a/b" the first pass finds child "a" and leaves "b" for the second. A missing name ends the
// walk with nullptr, and an empty path gives this object itself.
GameObject* GameObject::FindPath(std::string_view path) const {
  const GameObject* o = this;
  while (!path.empty() && o) {
    const std::size_t slash = path.find('/');
    o = o->FindChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(o);
}

std::size_t GameObject::GetSiblingIndex() const {
  const auto& list =
      parent_ ? parent_->children_ : (persistent_ ? world_.persistentRoots_ : world_.sceneRoots_);
  std::size_t index = 0;
  for (const auto& sibling : list) {
    if (sibling.get() == this) return index;
    if (sibling) ++index;  // a scene being cleared leaves empty slots among its roots
  }
  return 0;
}

void GameObject::SetAsLastSibling() {
  auto& list =
      parent_ ? parent_->children_ : (persistent_ ? world_.persistentRoots_ : world_.sceneRoots_);
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
  if (it == list.end()) return;
  // Moves this object to the end and keeps the order of the rest: moving b in a, b, c gives a, c,
  // b.
  std::rotate(it, it + 1, list.end());
}

bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
  for (const GameObject* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

}  // namespace engine
