#include "engine/core/scheduler.hpp"

#include <algorithm>
#include <atomic>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"

namespace engine {
namespace {

// Generations are process-wide, as objects' are (object.hpp), so that a routine id from an
// earlier world or run never matches one of a later run.
std::uint64_t NextGeneration() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

}  // namespace

Scheduler::Scheduler() : previous_(RunCurrent<Scheduler>()) { RunCurrent<Scheduler>() = this; }

Scheduler::~Scheduler() {
  for (auto& slot : slots_)
    if (slot.handle) slot.handle.destroy();
  if (RunCurrent<Scheduler>() == this) RunCurrent<Scheduler>() = previous_;
}

Scheduler* Scheduler::Current() { return RunCurrent<Scheduler>(); }

Scheduler::Slot* Scheduler::Find(RoutineId id) {
  if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
  Slot& s = slots_[id.index];
  return s.generation == id.generation && s.handle ? &s : nullptr;
}

const Scheduler::Slot* Scheduler::Find(RoutineId id) const {
  return const_cast<Scheduler*>(this)->Find(id);
}

bool Scheduler::IsRunning(RoutineId id) const {
  const Slot* s = Find(id);
  return s && !s->handle.promise().stopRequested;
}

RoutineId Scheduler::Start(Routine routine, ObjectId host) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  const RoutineId id{index, NextGeneration()};
  Slot& slot = slots_[index];
  slot.handle = handle;
  slot.generation = id.generation;
  slot.host = host;
  slot.hostIsComponent = false;
  slot.running = false;
  slot.waiters.clear();
  handle.promise().scheduler = this;
  handle.promise().id = id;
  handle.promise().host = host;
  ++running_;
  if (auto* component = dynamic_cast<Component*>(Object::Resolve(host))) {
    slot.hostIsComponent = true;
    slot.hostIndex = static_cast<std::uint32_t>(component->routines_.size());
    component->routines_.push_back(id);
  }
  Resume(id);
  return Find(id) ? id : RoutineId{};
}

void Scheduler::Resume(RoutineId id) {
  Slot* slot = Find(id);
  if (!slot || slot->running) return;
  slot->running = true;
  Routine::Handle handle = slot->handle;
  handle.resume();
  slot = &slots_[id.index];  // the table may have grown while the routine ran
  slot->running = false;
  if (handle.done())
    Finish(id, true);
  else if (handle.promise().stopRequested)
    Finish(id, false);
}

void Scheduler::Stop(RoutineId id) {
  Slot* slot = Find(id);
  if (!slot) return;
  if (slot->running) {
    // It is on the stack: it ends at its next wait (see Routine::promise_type).
    slot->handle.promise().stopRequested = true;
    return;
  }
  Finish(id, false);
}

void Scheduler::Finish(RoutineId id, bool ended) {
  Slot& slot = slots_[id.index];
  Routine::Handle handle = std::exchange(slot.handle, {});
  std::exception_ptr failure = handle.promise().failure;
  std::vector<RoutineId> waiters;
  waiters.swap(slot.waiters);
  ForgetHostEntry(slot, id);
  slot.generation = 0;
  free_.push_back(id.index);
  --running_;
  handle.destroy();
  if (failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
      Log::Error("routine failed with an unknown exception");
    }
  }
  // A routine that ran to its end resumes its waiters now, in the frame it ended; one
  // that was stopped lets them go on in the next frame.
  for (RoutineId waiter : waiters) {
    if (ended)
      Resume(waiter);
    else
      WaitNextFrame(waiter);
  }
}

void Scheduler::ForgetHostEntry(const Slot& slot, RoutineId id) {
  if (!slot.hostIsComponent) return;
  Object* host = Object::Resolve(slot.host);
  if (!host) return;
  auto& component = *static_cast<Component*>(host);  // hostIsComponent: checked once at start
  auto& list = component.routines_;
  // The list may have been handed over whole by StopAllRoutines: then this entry is gone.
  if (slot.hostIndex >= list.size() || list[slot.hostIndex] != id) return;
  list[slot.hostIndex] = {};
  // Emptied entries keep the others in start order; they are swept once they are most.
  if (++component.finishedRoutines_ < 32 || component.finishedRoutines_ * 2 < list.size()) return;
  std::size_t keep = 0;
  for (RoutineId other : list) {
    if (other.generation == 0) continue;
    slots_[other.index].hostIndex = static_cast<std::uint32_t>(keep);
    list[keep++] = other;
  }
  list.resize(keep);
  component.finishedRoutines_ = 0;
}

void Scheduler::WaitNextFrame(RoutineId id) { nextFrame_.push_back(id); }
void Scheduler::WaitEndOfFrame(RoutineId id) { endOfFrame_.push_back(id); }
void Scheduler::WaitUntil(RoutineId id, double due, bool realTime) {
  TimedWaitQueue& queue = realTime ? realTimed_ : gameTimed_;
  // Waits of stopped routines stay until they come up; should they pile up (long waits
  // stopped early), they are swept out, which keeps a queue within twice the routines.
  if (queue.size() > 2 * running_ + 64)
    queue.Sweep([this](const TimedWait& w) { return Find(w.id) != nullptr; });
  queue.Push({due, ++timedOrder_, id});
}
void Scheduler::WaitCondition(RoutineId id, void* context, bool (*test)(void*)) {
  conditions_.push_back({id, context, test});
}
void Scheduler::WaitRoutine(RoutineId waiter, RoutineId target) {
  if (Slot* s = Find(target))
    s->waiters.push_back(waiter);
  else
    WaitNextFrame(waiter);
}

void Scheduler::ResumeList(std::vector<RoutineId>& list, std::vector<RoutineId>& spare) {
  spare.clear();
  spare.swap(list);  // waits made while resuming belong to the next round
  for (std::size_t i = 0; i < spare.size(); ++i) Resume(spare[i]);
  spare.clear();
}

void Scheduler::BeginFrame() {
  // Waits made from here on (starts, updates, routines of this frame) are for the next one.
  if (dueFrame_.empty()) {
    dueFrame_.swap(nextFrame_);
  } else {
    dueFrame_.insert(dueFrame_.end(), nextFrame_.begin(), nextFrame_.end());
    nextFrame_.clear();
  }
}

void Scheduler::ResumeFrame() {
  ResumeList(dueFrame_, nextFrameSpare_);

  // Only waits made before this point can be due; waits made while resuming wait for the
  // next frame. Both clocks' due waits resume in the order they were made.
  dueTimed_.clear();
  // Waits of stopped routines are skipped by Resume itself.
  auto all = [](const TimedWait&) { return true; };
  gameTimed_.TakeDue(gameTime_, dueTimed_, all);
  realTimed_.TakeDue(realTime_, dueTimed_, all);
  auto madeEarlier = [](const TimedWait& a, const TimedWait& b) { return a.order < b.order; };
  if (!std::is_sorted(dueTimed_.begin(), dueTimed_.end(), madeEarlier))
    std::sort(dueTimed_.begin(), dueTimed_.end(), madeEarlier);
  for (const TimedWait& wait : dueTimed_) Resume(wait.id);  // one stopped meanwhile is skipped
  dueTimed_.clear();

  const std::size_t conditionCount = conditions_.size();
  std::size_t keep = 0;
  for (std::size_t i = 0; i < conditionCount; ++i) {
    const Condition entry = conditions_[i];
    if (!Find(entry.id)) continue;  // its frame (and the context) is gone
    if (entry.test(entry.context)) {
      Resume(entry.id);
    } else {
      conditions_[keep++] = entry;
    }
  }
  conditions_.erase(conditions_.begin() + static_cast<std::ptrdiff_t>(keep),
                    conditions_.begin() + static_cast<std::ptrdiff_t>(conditionCount));
}

void Scheduler::ResumeEndOfFrame() { ResumeList(endOfFrame_, endOfFrameSpare_); }

// ---- awaiters ----

bool Routine::await_suspend(Handle caller) {
  Scheduler& s = *caller.promise().scheduler;
  const RoutineId callerId = caller.promise().id;
  const RoutineId child = s.Start(std::move(*this), caller.promise().host);
  if (!s.IsRunning(child)) return false;  // ended at once: go straight on
  s.WaitRoutine(callerId, child);
  return true;
}

bool RoutineHandle::IsRunning() const {
  const Scheduler* s = Scheduler::Current();
  return s && s->IsRunning(id_);
}

void RoutineHandle::await_suspend(Routine::Handle caller) const {
  caller.promise().scheduler->WaitRoutine(caller.promise().id, id_);
}

void NextFrame::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->WaitNextFrame(h.promise().id);
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->WaitEndOfFrame(h.promise().id);
}

void Seconds::await_suspend(Routine::Handle h) const {
  Scheduler& s = *h.promise().scheduler;
  s.WaitUntil(h.promise().id, s.gameTime() + seconds, false);
}

void RealSeconds::await_suspend(Routine::Handle h) const {
  Scheduler& s = *h.promise().scheduler;
  s.WaitUntil(h.promise().id, s.realTime() + seconds, true);
}

void detail::WaitCondition(Routine::Handle h, void* context, bool (*test)(void*)) {
  h.promise().scheduler->WaitCondition(h.promise().id, context, test);
}

}  // namespace engine
