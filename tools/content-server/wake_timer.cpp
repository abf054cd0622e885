#include "tools/content-server/wake_timer.hpp"

#include <vector>

namespace content_server {

WakeTimer::WakeTimer() : thread_([this] { Loop(); }) {}

WakeTimer::~WakeTimer() {
  FireAll();
  {
    std::scoped_lock lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void WakeTimer::At(Clock::time_point when, std::function<void()> wake) {
  {
    std::scoped_lock lock(mutex_);
    if (firing_all_) when = Clock::time_point::min();
    waiting_.emplace(when, std::move(wake));
  }
  changed_.notify_all();
}

void WakeTimer::FireAll() {
  {
    std::scoped_lock lock(mutex_);
    firing_all_ = true;
    std::multimap<Clock::time_point, std::function<void()>> now;
    for (auto& [when, wake] : waiting_) now.emplace(Clock::time_point::min(), std::move(wake));
    waiting_ = std::move(now);
  }
  changed_.notify_all();
  // The timer's thread runs them; wait until it has.
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return waiting_.empty() && !running_; });
}

void WakeTimer::Loop() {
  std::unique_lock lock(mutex_);
  while (!ending_) {
    if (waiting_.empty()) {
      changed_.wait(lock);
      continue;
    }
    const auto next = waiting_.begin();
    if (const auto due = next->first; due > Clock::now()) {
      // A copy: while this waits, another thread may clear the list the entry lives in.
      changed_.wait_until(lock, due);
      continue;
    }
    std::function<void()> wake = std::move(next->second);
    waiting_.erase(next);
    // Outside the lock: the call may schedule another. It still counts as waiting until it
    // has returned, so that FireAll's caller never frees what it touches while it runs.
    running_ = true;
    lock.unlock();
    wake();
    lock.lock();
    running_ = false;
    if (waiting_.empty()) changed_.notify_all();
  }
}

}  // namespace content_server
