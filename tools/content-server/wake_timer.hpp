#pragma once
// Runs each scheduled call at its time on a thread of its own, so a request told to wait
// holds no server thread while it waits.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace content_server {

class WakeTimer {
 public:
  using Clock = std::chrono::steady_clock;

  WakeTimer();
  // Runs every call still waiting (FireAll) before it ends.
  ~WakeTimer();
  WakeTimer(const WakeTimer&) = delete;
  WakeTimer& operator=(const WakeTimer&) = delete;

  // `wake` runs once, at `when` or at FireAll(), whichever comes first.
  void At(Clock::time_point when, std::function<void()> wake);
  // Runs every waiting call now, in time order, and every call scheduled from now on at
  // once: the server is stopping. Returns once no call is waiting or running.
  void FireAll();

 private:
  void Loop();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::multimap<Clock::time_point, std::function<void()>> waiting_;
  bool firing_all_ = false;
  bool running_ = false;  // a call taken from waiting_ has not returned yet
  bool ending_ = false;
  std::thread thread_;
};

}  // namespace content_server
