/*
 * Owns the object tree through two lists of roots and takes components through waking, enabling,
 * starting, updating and destruction, phase by phase. The tree holds ownership, while a flat list
 * of raw component pointers in creation order serves the per-frame update walk. Hooks run game
 * code that can change the tree, so the enable, disable and destroy walks take a snapshot into
 * Refs and test them again after hooks. Destroy requests only queue; the end-of-frame phase
 * carries them out, and ClearScene tears scene roots down at once.
 */
#include "engine/core/world.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"

namespace engine {
namespace {

// Compares names from the right end of the path while climbing parents. For "a/b" the object must
// be named "b" and its parent "a"; what lies above "a" is not looked at. Running out of parents
// before names is a mismatch.
bool PathMatches(const GameObject& object, std::string_view path) {
  const GameObject* o = &object;
  while (true) {
    const std::size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!o || o->name() != last) return false;
    if (slash == std::string_view::npos) return true;
    path = path.substr(0, slash);
    o = o->parent();
  }
}

// Visits a parent before its children and stops the whole walk as soon as a visit returns true.
// Without includeInactive, an inactive object cuts off its entire subtree.
template <typename Visit>
bool WalkUntil(GameObject& object, bool includeInactive, Visit& visit) {
  if (!includeInactive && !object.activeInHierarchy()) return false;
  if (visit(object)) return true;
  for (std::size_t i = 0; i < object.childCount(); ++i)
    if (WalkUntil(*object.GetChild(i), includeInactive, visit)) return true;
  return false;
}

// Lists parents before their children. The pointers are raw, so callers that go on to run hooks
// wrap them in Refs first.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (std::size_t i = 0; i < root.childCount(); ++i) CollectSubtree(*root.GetChild(i), out);
}

}  // namespace

// Remembers the world it replaces, so the destructor can put that one back.
World::World() : previous_(RunContext::Current().world()) { RunContext::Current().world() = this; }

// The roots are cleared by hand because members die in reverse order of declaration: left to that,
// the objects would outlive scheduler_ and components_.
World::~World() {
  // Tear down without hooks into game code that may already be half gone: components
  // are destroyed with their objects.
  sceneRoots_.clear();
  persistentRoots_.clear();
  // A world that became current later stays current.
  if (RunContext::Current().world() == this) RunContext::Current().world() = previous_;
}

World* World::Current() { return RunContext::Current().world(); }

World& World::Require() {
  World* current = RunContext::Current().world();
  if (!current) throw std::logic_error("no running world");
  return *current;
}

// The tree owns the new object and the caller gets a plain pointer. A root always begins in the
// scene list, so scene loads destroy it unless MarkPersistent moves it.
GameObject* World::CreateObject(std::string name, GameObject* parent) {
  std::unique_ptr<GameObject> owned(new GameObject(*this, std::move(name)));
  GameObject* raw = owned.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(owned));
  } else {
    sceneRoots_.push_back(std::move(owned));
  }
  // Being active takes both the object's own flag and an active parent. No hooks run here.
  raw->activeInHierarchy_ = raw->activeSelf_ && (!parent || parent->activeInHierarchy_);
  return raw;
}

bool World::IsLive(const Component* c) { return c->live_; }

void World::Register(Component* component) {
  component->creationOrder_ = ++createdComponents_;  // never reused when the list is swept
  component->worldIndex_ = components_.size();
  components_.push_back(component);
}

// Empties the slot instead of erasing it, so a running update walk keeps its indexes. A second
// call finds null in the slot and does nothing, which keeps nullComponents_ exact.
void World::Unregister(Component* component) {
  const std::size_t i = component->worldIndex_;
  if (i < components_.size() && components_[i] == component) {
    components_[i] = nullptr;
    ++nullComponents_;
  }
}

// Moves entries down in order and rewrites their indexes: A, null, B becomes A, B, and B's
// worldIndex_ goes from 2 to 1. This must not run during RunUpdates, whose loop relies on fixed
// positions.
void World::CompactComponents() {
  std::size_t keep = 0;
  for (Component* c : components_) {
    if (!c) continue;
    c->worldIndex_ = keep;
    components_[keep++] = c;
  }
  components_.resize(keep);
  nullComponents_ = 0;
}

void World::DeliverEnable(GameObject& root) {
  // Nothing is lost by returning here: closing the outermost BuildScope walks every root again.
  if (buildDepth_ > 0) return;
  std::vector<GameObject*> objects;
  CollectSubtree(root, objects);
  std::vector<Ref<GameObject>> refs(objects.begin(), objects.end());
  for (auto& ref : refs) {
    GameObject* o = ref.get();
    if (!o || !o->activeInHierarchy_ || o->destroyRequested_) continue;
    // Index loop: a hook may add components to its own object.
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Ref<Component> c(o->components_[i].get());
      // Awake comes once, even for a disabled component. The flag is set before the call so that a
      // nested delivery cannot wake it again.
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      // c is tested first because an object freed during Awake takes its components with it, and o
      // must not be read then.
      if (!c || !o->activeInHierarchy_) break;
      // live_ makes repeated deliveries harmless: a component that is already live gets no second
      // OnEnable.
      if (c->enabled_ && !c->live_ && !c->destroyed_) {
        c->live_ = true;
        c->OnEnable();
        // A component switched off and on before its Start can be queued twice; RunStarts skips
        // the repeat.
        if (c && !c->started_) pendingStarts_.push_back(c);
      }
      if (!ref) break;
    }
  }
}

// The caller must clear activeInHierarchy_ first, since objects still active are passed over.
// enabled_ stays as it is, so a later DeliverEnable can bring the components back.
void World::DeliverDisable(GameObject& root) {
  std::vector<GameObject*> objects;
  CollectSubtree(root, objects);
  std::vector<Ref<GameObject>> refs(objects.begin(), objects.end());
  for (auto& ref : refs) {
    GameObject* o = ref.get();
    if (!o || o->activeInHierarchy_) continue;
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      // Routines stop even on a component that was not live.
      c->StopAllRoutines();
      if (c->live_) {
        c->live_ = false;
        c->OnDisable();
      }
    }
  }
}

World::BuildScope::BuildScope(World& world) : world_(world) { ++world_.buildDepth_; }

// Walks all roots, not just what was built inside the scope; the awoken_ and live_ flags keep
// older components from getting their hooks twice.
World::BuildScope::~BuildScope() {
  if (--world_.buildDepth_ > 0) return;
  for (GameObject* root : world_.Roots()) world_.DeliverEnable(*root);
}

std::vector<GameObject*> World::Roots() const {
  std::vector<GameObject*> out;
  out.reserve(sceneRoots_.size() + persistentRoots_.size());
  for (const auto& r : sceneRoots_)
    if (r) out.push_back(r.get());  // a scene being cleared leaves empty slots
  for (const auto& r : persistentRoots_) out.push_back(r.get());
  return out;
}

void World::ForEachObject(const std::function<void(GameObject&)>& visit) const {
  auto walker = [&](GameObject& o) {
    visit(o);
    return false;
  };
  for (GameObject* root : Roots()) WalkUntil(*root, true, walker);
}

// Scene roots are searched before persistent ones, so a scene object wins over a persistent one of
// the same name.
GameObject* World::FindByName(std::string_view name, bool includeInactive) const {
  GameObject* found = nullptr;
  auto match = [&](GameObject& o) {
    if (o.name() == name) found = &o;
    return found != nullptr;
  };
  for (GameObject* root : Roots())
    if (WalkUntil(*root, includeInactive, match)) break;
  return found;
}

GameObject* World::FindByPath(std::string_view path, bool includeInactive,
                              const GameObject* under) const {
  GameObject* found = nullptr;
  auto match = [&](GameObject& o) {
    // Only strict descendants of `under` qualify, but the path may still name `under` itself or
    // objects above it, because PathMatches climbs past it.
    if (under && (&o == under || !o.IsDescendantOf(under))) return false;
    if (PathMatches(o, path)) found = &o;
    return found != nullptr;
  };
  for (GameObject* root : Roots())
    if (WalkUntil(*root, includeInactive, match)) break;
  return found;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  auto all = FindAllWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

// Inactive objects are left out together with their subtrees. FindWithTag also pays for this full
// walk, then takes the first entry.
std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  auto match = [&](GameObject& o) {
    if (o.tag() == tag) out.push_back(&o);
    return false;
  };
  for (GameObject* root : Roots()) WalkUntil(*root, false, match);
  return out;
}

// Moves the root's owning pointer between lists; the object keeps its address, so pointers to it
// stay good.
void World::MarkPersistent(GameObject* object) {
  GameObject* root = object;
  while (root->parent_) root = root->parent_;
  if (root != object)
    Log::Warning("only root objects survive scene loads; keeping the root of " + object->name());
  if (root->persistent_) return;
  auto it = std::find_if(sceneRoots_.begin(), sceneRoots_.end(),
                         [&](const auto& r) { return r.get() == root; });
  if (it == sceneRoots_.end()) return;
  root->persistent_ = true;
  persistentRoots_.push_back(std::move(*it));
  sceneRoots_.erase(it);
}

void World::Destroy(GameObject* object) {
  // The flag is set at the request, so repeats are dropped and DeliverEnable already ignores the
  // object for the rest of the frame.
  if (!object || object->destroyRequested_) return;
  object->destroyRequested_ = true;
  destroyObjects_.emplace_back(object);
}

// No flag marks the request, so one component can be queued twice; the drain in RunEndOfFrame
// skips it the second time.
void World::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  destroyComponents_.emplace_back(component);
}

// Hands ownership to the caller, or null if no list holds the object. Outside ClearScene,
// clearedRoot_ is kNoRoot, the largest size_t, so the slot shortcut never applies and the lists
// are searched.
std::unique_ptr<GameObject> World::Detach(GameObject* object) {
  auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) -> std::unique_ptr<GameObject> {
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == object; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    return owned;
  };
  if (object->parent_) {
    auto owned = take(object->parent_->children_);
    object->parent_ = nullptr;
    return owned;
  }
  // A scene being cleared gives up its roots front to back: each leaves its slot empty
  // instead of moving all the others down.
  if (clearedRoot_ < sceneRoots_.size() && sceneRoots_[clearedRoot_].get() == object)
    return std::move(sceneRoots_[clearedRoot_]);
  if (auto owned = take(sceneRoots_)) return owned;
  return take(persistentRoots_);
}

void World::DestroyNow(GameObject* object) {
  Ref<GameObject> ref(object);
  if (object->activeInHierarchy_) {
    std::vector<GameObject*> objects;
    CollectSubtree(*object, objects);
    // The whole subtree is marked first, because DeliverDisable skips objects that still count as
    // active.
    for (GameObject* o : objects) o->activeInHierarchy_ = false;
    DeliverDisable(*object);
  }
  if (!ref) return;
  // Collected afresh, since OnDisable hooks may have added or removed children.
  std::vector<GameObject*> objects;
  CollectSubtree(*object, objects);
  std::vector<Ref<Component>> doomed;
  for (GameObject* o : objects) {
    o->destroyRequested_ = true;
    for (auto& c : o->components_) doomed.emplace_back(c.get());
  }
  for (auto& c : doomed) {
    if (!c || c->destroyed_) continue;
    c->StopAllRoutines();
    c->destroyed_ = true;
    // A component that never woke gets no OnDestroy.
    if (c->awoken_) c->OnDestroy();
  }
  if (ref) Detach(object);  // the unique_ptr frees the subtree here
}

void World::DestroyNow(Component* component) {
  Ref<Component> ref(component);
  component->StopAllRoutines();
  if (component->live_) {
    component->live_ = false;
    component->OnDisable();
  }
  // Either hook may have freed the component, so the Ref is tested after each one before the
  // pointer is used again.
  if (!ref) return;
  component->destroyed_ = true;
  if (component->awoken_) component->OnDestroy();
  if (!ref) return;
  auto& list = component->owner_->components_;
  auto it =
      std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == component; });
  if (it == list.end()) return;
  Unregister(component);  // the per-frame walk must never meet the freed component
  list.erase(it);
}

// With roots A, B, C, tearing down A leaves slot 0 empty and B still at slot 1, so index i keeps
// matching. If a hook shifts the list, Detach falls back to searching. The emptied slots go at the
// end.
void World::ClearScene() {
  std::vector<Ref<GameObject>> roots;
  roots.reserve(sceneRoots_.size());
  for (auto& r : sceneRoots_) roots.emplace_back(r.get());
  for (std::size_t i = 0; i < roots.size(); ++i) {
    if (!roots[i]) continue;
    clearedRoot_ = i;  // where it sits unless a hook moved the roots about
    DestroyNow(roots[i].get());
  }
  clearedRoot_ = kNoRoot;
  sceneRoots_.clear();
}

// Fixes this frame's steps but leaves the clocks alone until AdvanceTime. A 0.02 s frame at scale
// 0.5 gives a deltaTime of 0.01.
void World::BeginFrame(float frameSeconds) {
  time_.unscaledDeltaTime = frameSeconds;
  time_.deltaTime = frameSeconds * time_.timeScale;
  scheduler_.SetClocks(time_.time, time_.unscaledTime);
  scheduler_.BeginFrame();
}

void World::RunStarts() {
  // Index loop: a Start may enable more components, which start in this same pass.
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i].get();
    // A component disabled before its turn is dropped here, but started_ stays false, so enabling
    // it later queues it again.
    if (!c || c->started_ || !c->live_) continue;
    c->started_ = true;
    c->Start();
  }
  pendingStarts_.clear();
}

void World::RunUpdates() {
  const std::size_t count = components_.size();  // components made now update next frame
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    // One enabled during this phase has not started yet, so its first Update follows the next
    // RunStarts.
    if (c && c->live_ && c->started_) c->Update();
  }
}

void World::RunRoutines() {
  scheduler_.SetClocks(time_.time, time_.unscaledTime);
  scheduler_.ResumeFrame();
}

// End-of-frame routines go first, so whatever they ask to destroy still goes this frame.
void World::RunEndOfFrame() {
  scheduler_.ResumeEndOfFrame();
  // Destroying may queue more destruction (a destroy hook destroying others): drain.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    // The batch is moved out because hooks add to the member queue while the loop runs.
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& c : components)
      if (c && !c->destroyed_) DestroyNow(c.get());
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& o : objects)
      if (o) DestroyNow(o.get());
  }
  // Compacts only when empties pass both 64 and a quarter of the list: with 300 entries, 70
  // empties stay (280) and 80 trigger it (320).
  if (nullComponents_ > 64 && nullComponents_ * 4 > components_.size()) CompactComponents();
}

// Uses the steps fixed in BeginFrame, so a time scale changed mid-frame counts from the next
// frame. At scale 0 game time stands still while real time goes on.
void World::AdvanceTime() {
  time_.time += time_.deltaTime;
  time_.unscaledTime += time_.unscaledDeltaTime;
  ++time_.frameCount;
  scheduler_.SetClocks(time_.time, time_.unscaledTime);
}

void World::NotifyFocus(bool focused) {
  for (Component* c : FindComponents<Component>()) c->OnApplicationFocus(focused);
}

void World::NotifyPause(bool paused) {
  for (Component* c : FindComponents<Component>()) c->OnApplicationPause(paused);
}

// ---- Time ----
namespace {
// Throws std::logic_error when no world is running, and so do all the Time calls below.
TimeState& CurrentTime() { return World::Require().time(); }
}  // namespace
float Time::deltaTime() { return CurrentTime().deltaTime; }
float Time::unscaledDeltaTime() { return CurrentTime().unscaledDeltaTime; }
double Time::time() { return CurrentTime().time; }
double Time::unscaledTime() { return CurrentTime().unscaledTime; }
float Time::timeScale() { return CurrentTime().timeScale; }
// Negative scales become 0, so game time cannot be made to run backwards this way.
void Time::SetTimeScale(float scale) { CurrentTime().timeScale = scale < 0 ? 0 : scale; }
std::uint64_t Time::frameCount() { return CurrentTime().frameCount; }

}  // namespace engine
