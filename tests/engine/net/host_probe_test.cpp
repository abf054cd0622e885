// The host-name probe: a real lookup that answers within its time limit either way.
#include "engine/net/host_probe.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace {

using engine::HostProbe;
using namespace std::chrono_literals;

// Polls as a frame would; gives how long it took to be done.
std::chrono::steady_clock::duration PollUntilDone(const HostProbe& probe) {
  const auto start = std::chrono::steady_clock::now();
  while (!probe.isDone() && std::chrono::steady_clock::now() - start < 10s) {
    std::this_thread::sleep_for(1ms);
  }
  return std::chrono::steady_clock::now() - start;
}

TEST(HostProbe, LocalhostResolves) {
  auto probe = HostProbe::Start("localhost", 2s);
  PollUntilDone(*probe);
  EXPECT_TRUE(probe->isDone());
  EXPECT_TRUE(probe->resolved()) << probe->error();
  EXPECT_EQ(probe->error(), "");
}

TEST(HostProbe, NamesThatCannotResolveFailWithinTheTimeLimit) {
  for (const char* host : {"offline.invalid", ""}) {
    SCOPED_TRACE(host);
    auto probe = HostProbe::Start(host, 800ms);
    const auto took = PollUntilDone(*probe);
    EXPECT_TRUE(probe->isDone());
    EXPECT_FALSE(probe->resolved());
    EXPECT_FALSE(probe->error().empty());
    EXPECT_LT(took, 800ms + 200ms);
  }
}

TEST(HostProbe, StartingNeverWaitsForTheLookup) {
  const auto start = std::chrono::steady_clock::now();
  auto probe = HostProbe::Start("offline.invalid", 500ms);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 20ms);
  PollUntilDone(*probe);
  EXPECT_FALSE(probe->resolved());
}

}  // namespace
