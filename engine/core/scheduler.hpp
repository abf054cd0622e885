#pragma once
// Owns every running routine of a world and resumes them in the routine phase of the
// frame. Waits are kept in flat lists that are reused from frame to frame, so a warm
// scheduler resumes routines without allocating. Timed waits sit in due-time order, one
// queue per clock, so a frame costs in proportion to the routines that wake, not to
// those that sleep.
#include <cstdint>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/timed_wait_queue.hpp"

namespace engine {

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // The scheduler of the running world (there is one world at a time).
  [[nodiscard]] static Scheduler* Current();

  // Runs the routine up to its first wait. An empty id if it ended there already.
  RoutineId Start(Routine routine, ObjectId host);
  void Stop(RoutineId id);
  [[nodiscard]] bool IsRunning(RoutineId id) const;
  [[nodiscard]] std::size_t RunningCount() const { return running_; }

  // Clocks read by timed waits, set by the world before each routine phase.
  void SetClocks(double gameTime, double realTime) {
    gameTime_ = gameTime;
    realTime_ = realTime;
  }

  [[nodiscard]] double gameTime() const { return gameTime_; }
  [[nodiscard]] double realTime() const { return realTime_; }

  void WaitNextFrame(RoutineId id);
  void WaitEndOfFrame(RoutineId id);
  void WaitUntil(RoutineId id, double due, bool realTime);
  void WaitCondition(RoutineId id, void* context, bool (*test)(void*));
  void WaitRoutine(RoutineId waiter, RoutineId target);

  // Next-frame waits made before this call resume in this frame's routine phase.
  void BeginFrame();
  void ResumeFrame();       // next-frame, timed and condition waits
  void ResumeEndOfFrame();  // end-of-frame waits

 private:
  struct Slot {
    Routine::Handle handle;
    std::uint64_t generation = 0;
    ObjectId host;
    bool hostIsComponent = false;
    std::uint32_t hostIndex = 0;  // where the host component's routine list holds it
    bool running = false;
    std::vector<RoutineId> waiters;
  };
  struct Condition {
    RoutineId id;
    void* context;
    bool (*test)(void*);
  };

  Slot* Find(RoutineId id);
  const Slot* Find(RoutineId id) const;
  void Resume(RoutineId id);
  void Finish(RoutineId id, bool ended);
  void ResumeList(std::vector<RoutineId>& list, std::vector<RoutineId>& spare);
  void ForgetHostEntry(const Slot& slot, RoutineId id);

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::size_t running_ = 0;
  std::vector<RoutineId> nextFrame_, dueFrame_, nextFrameSpare_;
  std::vector<RoutineId> endOfFrame_, endOfFrameSpare_;
  TimedWaitQueue gameTimed_, realTimed_;
  std::vector<TimedWait> dueTimed_;  // this frame's wakes, reused
  std::uint64_t timedOrder_ = 0;
  std::vector<Condition> conditions_;
  double gameTime_ = 0;
  double realTime_ = 0;
  Scheduler* previous_ = nullptr;
};

}  // namespace engine
