/*
 * Checks that FireAll waits for a call already running, and that it runs waiting calls without
 * regard to their time.
 */
#include "tools/content-server/wake_timer.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The server frees its connections right after FireAll: a wake-up still running then would
// touch a freed connection.
TEST(WakeTimer, FireAllReturnsOnlyOnceARunningCallHasReturned) {
  content_server::WakeTimer timer;
  std::atomic<bool> started{false};
  std::atomic<bool> finished{false};
  timer.At(content_server::WakeTimer::Clock::now(), [&] {
    started = true;
    std::this_thread::sleep_for(200ms);
    finished = true;
  });
  while (!started) std::this_thread::sleep_for(1ms);
  timer.FireAll();
  EXPECT_TRUE(finished);
}

TEST(WakeTimer, FireAllRunsWaitingCallsAtOnceAndLaterOnesWithoutWaiting) {
  content_server::WakeTimer timer;
  std::atomic<int> runs{0};
  const auto later = content_server::WakeTimer::Clock::now() + 1h;
  timer.At(later, [&] { ++runs; });
  timer.At(later, [&] { ++runs; });
  timer.FireAll();
  EXPECT_EQ(runs, 2);
  // After FireAll the timer still takes calls, and this one runs although its time is an hour off.
  timer.At(later, [&] { ++runs; });
  timer.FireAll();
  EXPECT_EQ(runs, 3);
}

}  // namespace
