#include "engine/core/object.hpp"

#include <vector>

namespace engine {
namespace {

// Process-wide and never reset (see object.hpp): generations keep growing, so an id from
// an earlier scene, test, engine instance or run can never name a newer object.
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 0;
};

struct Registry {
  std::vector<Slot> slots{Slot{}};  // index 0 is never used
  std::vector<std::uint32_t> freeSlots;
  std::size_t live = 0;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

Object::Object() {
  auto& r = TheRegistry();
  std::uint32_t index;
  if (!r.freeSlots.empty()) {
    index = r.freeSlots.back();
    r.freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(r.slots.size());
    r.slots.push_back({});
  }
  Slot& slot = r.slots[index];
  slot.object = this;
  if (++slot.generation == 0) slot.generation = 1;
  id_ = {index, slot.generation};
  ++r.live;
}

Object::~Object() {
  auto& r = TheRegistry();
  Slot& slot = r.slots[id_.index];
  slot.object = nullptr;
  if (++slot.generation == 0) slot.generation = 1;  // stale ids stop resolving at once
  r.freeSlots.push_back(id_.index);
  --r.live;
}

Object* Object::Resolve(ObjectId id) {
  auto& r = TheRegistry();
  if (id.generation == 0 || id.index >= r.slots.size()) return nullptr;
  const Slot& slot = r.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t Object::LiveCount() { return TheRegistry().live; }

}  // namespace engine
