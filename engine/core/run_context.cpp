#include "engine/core/run_context.hpp"

#include <atomic>

namespace engine {
namespace {

RunScope* gInnermost = nullptr;  // the scope opened last and still alive

}  // namespace

namespace run_detail {
std::size_t NextStateKind() {
  static std::atomic<std::size_t> next{0};
  return next++;
}
}  // namespace run_detail

RunContext::~RunContext() { Clear(); }

void RunContext::Clear() {
  // Last made, first gone. A state made again by a destructor is pushed on the back and so
  // destroyed by a later turn of the loop.
  while (!slots_.empty()) {
    std::unique_ptr<Slot> slot = std::move(slots_.back());
    slots_.pop_back();
    byKind_[slot->kind] = nullptr;
    slot.reset();
  }
}

// The process's own context serves code that runs before any run opens (static set-up,
// unit tests without a host); it is the only context that lives as long as the process.
RunContext& RunContext::Process() {
  static RunContext context;
  return context;
}

RunScope::RunScope() : outer_(gInnermost) {
  if (outer_) outer_->inner_ = this;
  gInnermost = this;
  RunContext::current_ = &context_;
}

RunScope::~RunScope() {
  // The context is current while its states are destroyed, so their destructors see their
  // own run, even when a scope opened inside this one is still alive.
  RunContext* const before = RunContext::current_;
  RunContext::current_ = &context_;
  context_.Clear();
  if (inner_) {
    inner_->outer_ = outer_;
    if (outer_) outer_->inner_ = inner_;
    RunContext::current_ = before;
  } else {
    if (outer_) outer_->inner_ = nullptr;
    gInnermost = outer_;
    RunContext::current_ = outer_ ? &outer_->context_ : nullptr;
  }
}

}  // namespace engine
