/*
 * Moves dynamic bodies in fixed steps, then compares the collider pairs that overlap now with
 * those of the previous pass to work out which trigger contacts ended and which began. Colliders
 * and bodies join and leave through their enable and disable hooks, which reach whichever world is
 * current at that moment. Contacts are looked for once per Physics() call, after all its steps, so
 * only the final positions count. Gravity and step length belong to the run, not to a world, and
 * can be set before one exists.
 */
#include "engine/physics2d/physics2d.hpp"

#include <algorithm>

#include "engine/core/run_context.hpp"
#include "engine/core/time.hpp"

namespace engine {
namespace {

struct Physics2DSettings {
  Vec2 gravity = Physics2D::kDefaultGravity;
  float fixedDeltaTime = Physics2D::kDefaultFixedDeltaTime;
};

// The run's list of handles for telling a contact, kept for the next contact so telling
// allocates nothing once it has grown (a handler telling again gets its own).
struct TellList {
  std::vector<Ref<Component>> kept;
  bool inUse = false;
};

template <typename Call>
void Tell(Collider2D& self, Collider2D& other, Call call) {
  // Handles, since a handler may remove components.
  TellList& list = RunState<TellList>();
  std::vector<Ref<Component>>& kept = list.kept;
  bool& inUse = list.inUse;
  std::vector<Ref<Component>> own;
  // The outermost call borrows the kept list. A call made from inside a handler finds it taken and
  // fills its own, since refilling the shared one would wipe the list still being walked.
  std::vector<Ref<Component>>& components = inUse ? own : kept;
  const bool owner = !inUse;
  inUse = true;
  components.clear();
  for (const auto& c : self.gameObject().components()) components.emplace_back(c.get());
  // Gives the list back on every way out, an exception from a handler included. A nested call is
  // not the owner and leaves the flag set.
  struct Release {
    bool owner;
    bool& inUse;
    ~Release() {
      if (owner) inUse = false;
    }
  } release{owner, inUse};
  for (std::size_t i = 0; i < components.size(); ++i) {
    Ref<Component>& ref = components[i];
    Component* c = ref.get();
    // An earlier handler may have destroyed or disabled this component, so it is checked just
    // before its own call.
    if (!c || !c->isActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<ITriggerHandler2D*>(c)) call(*handler, other);
  }
}

}  // namespace

Physics2D::Physics2D(Engine& engine) : engine_(engine), previous_(RunCurrent<Physics2D>()) {
  RunCurrent<Physics2D>() = this;
  engine_.AddSystem(this);
}

Physics2D::~Physics2D() {
  engine_.RemoveSystem(this);
  // Only the current world hands the place back to its predecessor; one that has been replaced
  // leaves the newer world in place.
  if (RunCurrent<Physics2D>() == this) RunCurrent<Physics2D>() = previous_;
}

Physics2D* Physics2D::Current() { return RunCurrent<Physics2D>(); }

Vec2 Physics2D::gravity() { return RunState<Physics2DSettings>().gravity; }
void Physics2D::SetGravity(Vec2 gravity) { RunState<Physics2DSettings>().gravity = gravity; }
float Physics2D::fixedDeltaTime() { return RunState<Physics2DSettings>().fixedDeltaTime; }
void Physics2D::SetFixedDeltaTime(float seconds) {
  RunState<Physics2DSettings>().fixedDeltaTime = seconds;
}

void Collider2D::OnEnable() {
  if (Physics2D* p = Physics2D::Current()) p->Track(this);
}
void Collider2D::OnDisable() {
  if (Physics2D* p = Physics2D::Current()) p->Untrack(this);
}
void Rigidbody2D::OnEnable() {
  if (Physics2D* p = Physics2D::Current()) p->Track(this);
}
void Rigidbody2D::OnDisable() {
  if (Physics2D* p = Physics2D::Current()) p->Untrack(this);
}

void Physics2D::Untrack(Collider2D* collider) {
  std::erase_if(colliders_, [&](const Ref<Collider2D>& r) { return !r || r.get() == collider; });
}
void Physics2D::Untrack(Rigidbody2D* body) {
  std::erase_if(bodies_, [&](const Ref<Rigidbody2D>& r) { return !r || r.get() == body; });
}

Collider2D* Physics2D::OverlapPoint(Vec2 world) {
  const Physics2D* physics = RunCurrent<Physics2D>();
  if (!physics) return nullptr;
  // In creation order, as a scene lists them.
  std::vector<Collider2D*> live;
  for (const auto& ref : physics->colliders_)
    if (Collider2D* c = ref.get(); c && c->isActiveAndEnabled()) live.push_back(c);
  std::sort(live.begin(), live.end(), [](const Collider2D* a, const Collider2D* b) {
    return a->creationOrder() < b->creationOrder();
  });
  // Where shapes lie over each other the earliest created wins, and triggers count too.
  for (Collider2D* c : live)
    if (c->OverlapPoint(world)) return c;
  return nullptr;
}

void Physics2D::Physics() {
  std::erase_if(bodies_, [](const Ref<Rigidbody2D>& r) { return !r; });
  const float fixed = fixedDeltaTime();
  // A step of zero or less would never use up the carried time, so the default stands in.
  const float step = fixed > 0 ? fixed : kDefaultFixedDeltaTime;
  carried_ += Time::deltaTime();
  int steps = 0;
  // A small tolerance, so 1/60 s frames give one step each despite rounding.
  while (carried_ + step * 1e-3f >= step && steps < kMaxStepsPerFrame) {
    Integrate(step);
    carried_ -= step;
    ++steps;
  }
  // At the cap the remaining time is dropped, so one long frame does not burden the following ones
  // with catching up.
  if (steps == kMaxStepsPerFrame) carried_ = 0;
  // The tolerance can start a step slightly early, which leaves a tiny negative remainder.
  if (carried_ < 0) carried_ = 0;
  DetectContacts();
}

void Physics2D::Integrate(float dt) {
  const Vec2 gravity = Physics2D::gravity();
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody2D* body = bodies_[i].get();
    if (!body || !body->isActiveAndEnabled()) continue;
    if (body->bodyType != Rigidbody2D::BodyType::Dynamic) continue;
    // Velocity changes before position: from rest, with gravity -10, scale 1 and dt 0.1, it
    // becomes -1 and the body already moves -0.1 in this step.
    body->velocity = body->velocity + gravity * (body->gravityScale * dt);
    const Vec3 p = body->transform().position();
    body->transform().SetPosition({p.x + body->velocity.x * dt, p.y + body->velocity.y * dt, p.z});
  }
}

void Physics2D::DetectContacts() {
  std::erase_if(colliders_, [](const Ref<Collider2D>& r) { return !r; });
  // The lists are kept between frames, so a steady frame allocates nothing.
  std::vector<Collider2D*>& colliders = liveScratch_;
  colliders.clear();
  for (const auto& ref : colliders_)
    if (Collider2D* c = ref.get(); c->isActiveAndEnabled()) colliders.push_back(c);
  // Sorting puts the earlier created collider first in every pair, which the search for ended
  // contacts relies on.
  std::sort(colliders.begin(), colliders.end(), [](const Collider2D* a, const Collider2D* b) {
    return a->creationOrder() < b->creationOrder();
  });
  if (colliders.empty() && contacts_.empty()) return;
  auto known = [&](Collider2D* a, Collider2D* b) {
    return std::any_of(contacts_.begin(), contacts_.end(), [&](const auto& c) {
      return (c.first.get() == a && c.second.get() == b) ||
             (c.first.get() == b && c.second.get() == a);
    });
  };
  auto& now = nowScratch_;
  auto& began = beganScratch_;
  now.clear();
  began.clear();
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    for (std::size_t j = i + 1; j < colliders.size(); ++j) {
      Collider2D* a = colliders[i];
      Collider2D* b = colliders[j];
      if (!a->isTrigger && !b->isTrigger) continue;
      if (&a->gameObject() == &b->gameObject()) continue;
      if (!a->Overlaps(*b)) continue;
      now.emplace_back(a, b);
      if (!known(a, b)) began.emplace_back(a, b);
    }
  }
  // Contacts that ended, or whose collider was switched off or destroyed, are told as exits.
  auto& ended = endedScratch_;
  ended.clear();
  for (const auto& c : contacts_) {
    // Comparing in one order is enough, because both lists were built from sorted colliders.
    const bool still = std::any_of(now.begin(), now.end(), [&](const auto& n) {
      return n.first.get() == c.first.get() && n.second.get() == c.second.get();
    });
    if (!still) ended.push_back(c);
  }
  // Swapped before any handler runs, so the new contacts are already in place; the old buffer
  // stays behind for reuse.
  contacts_.swap(now);
  // Handlers may switch colliders on and off, which changes the tracked colliders but not
  // these lists: only the next step refills them.
  for (auto& [a, b] : ended) {
    if (a && b && a->isActiveAndEnabled() && b->isActiveAndEnabled()) {
      Tell(*a, *b, [](ITriggerHandler2D& h, Collider2D& o) { h.OnTriggerExit2D(o); });
      // The first call may have destroyed either collider, so both handles are tested again.
      if (a && b) Tell(*b, *a, [](ITriggerHandler2D& h, Collider2D& o) { h.OnTriggerExit2D(o); });
    }
  }
  for (auto& [a, b] : began) {
    if (!a || !b) continue;
    Tell(*a, *b, [](ITriggerHandler2D& h, Collider2D& o) { h.OnTriggerEnter2D(o); });
    if (a && b) Tell(*b, *a, [](ITriggerHandler2D& h, Collider2D& o) { h.OnTriggerEnter2D(o); });
  }
}

}  // namespace engine
