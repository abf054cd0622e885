#pragma once
// The timed waits of one clock, taken out in due-time order. Waits of one length made one
// after another come due in the order they were made, so they go into a plain run kept in
// that order (constant time each); a wait due before the run's last one goes into a heap.
// Warm, neither allocates.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/routine.hpp"

namespace engine {

struct TimedWait {
  double due = 0;
  std::uint64_t order = 0;  // when the wait was made
  RoutineId id;
};

class TimedWaitQueue {
 public:
  // Adds a wait; it comes out once the clock reaches `due`.
  void Push(const TimedWait& wait) {
    if (head_ == run_.size() || wait.due >= run_.back().due) {
      run_.push_back(wait);
    } else {
      heap_.push_back(wait);
      std::push_heap(heap_.begin(), heap_.end(), LaterDue{});
    }
  }

  // Appends every wait due at `now` to `out` (soonest first from each part) and removes
  // them; `keep` decides, for each, whether it still matters.
  template <typename Keep>
  void TakeDue(double now, std::vector<TimedWait>& out, Keep keep) {
    while (head_ < run_.size() && now + 1e-9 >= run_[head_].due) {
      if (keep(run_[head_])) out.push_back(run_[head_]);
      ++head_;
    }
    if (head_ == run_.size()) {
      run_.clear();
      head_ = 0;
    } else if (head_ > 256 && head_ * 2 > run_.size()) {
      run_.erase(run_.begin(), run_.begin() + static_cast<std::ptrdiff_t>(head_));
      head_ = 0;
    }
    while (!heap_.empty() && now + 1e-9 >= heap_.front().due) {
      std::pop_heap(heap_.begin(), heap_.end(), LaterDue{});
      if (keep(heap_.back())) out.push_back(heap_.back());
      heap_.pop_back();
    }
  }

  // Drops the waits `keep` refuses, whenever they would come due.
  template <typename Keep>
  void Sweep(Keep keep) {
    run_.erase(run_.begin(), run_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
    std::erase_if(run_, [&](const TimedWait& w) { return !keep(w); });
    std::erase_if(heap_, [&](const TimedWait& w) { return !keep(w); });
    std::make_heap(heap_.begin(), heap_.end(), LaterDue{});
  }

  [[nodiscard]] std::size_t size() const { return run_.size() - head_ + heap_.size(); }

 private:
  struct LaterDue {
    bool operator()(const TimedWait& a, const TimedWait& b) const {
      return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
  };
  std::vector<TimedWait> run_;  // due times never fall from head_ on
  std::size_t head_ = 0;
  std::vector<TimedWait> heap_;  // the soonest due on top
};

}  // namespace engine
