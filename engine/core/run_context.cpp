#include "engine/core/run_context.hpp"

namespace engine {
namespace {

// The process's own context serves code that runs before any run opens (static set-up,
// unit tests without a host); it is the only context that lives as long as the process.
RunContext& ProcessContext() {
  static RunContext context;
  return context;
}

RunContext* gCurrent = nullptr;

}  // namespace

RunContext::~RunContext() { Clear(); }

void RunContext::Clear() {
  // Last made, first gone. A state made again by a destructor is pushed on the back and so
  // destroyed by a later turn of the loop.
  while (!slots_.empty()) {
    std::unique_ptr<Slot> slot = std::move(slots_.back());
    slots_.pop_back();
    for (auto it = index_.begin(); it != index_.end(); ++it) {
      if (it->second == slot.get()) {
        index_.erase(it);
        break;
      }
    }
    slot.reset();
  }
}

RunContext& RunContext::Current() { return gCurrent ? *gCurrent : ProcessContext(); }

RunScope::RunScope() : previous_(gCurrent) { gCurrent = &context_; }

RunScope::~RunScope() {
  // The context stays current while its states are destroyed, so their destructors see
  // their own run.
  context_.Clear();
  gCurrent = previous_;
}

}  // namespace engine
