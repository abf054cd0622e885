// The network probe: a real lookup, and a connection when the target names a port, that
// answers within its time limit either way. Every target here is on the loopback.
#include "engine/net/host_probe.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/run_context.hpp"
#include "tests/support/env/refusing_port.hpp"

namespace {

using engine::HostProbe;
using namespace std::chrono_literals;

// Polls as a frame would; gives how long it took to be done.
std::chrono::steady_clock::duration PollUntilDone(const HostProbe& probe) {
  // The steady clock is not moved by changes to the system time. The 10 s cap ends the wait for a
  // probe that never finishes, so a return does not prove it is done; callers check the probe
  // itself.
  const auto start = std::chrono::steady_clock::now();
  while (!probe.isDone() && std::chrono::steady_clock::now() - start < 10s) {
    std::this_thread::sleep_for(1ms);
  }
  return std::chrono::steady_clock::now() - start;
}

// A loopback port that accepts connections while the listener lives.
class LoopbackListener {
 public:
  // Leaving the port at zero makes bind choose a free one, and getsockname then reads it back.
  // Nothing calls accept: the kernel completes connections into the backlog of 4, which is enough
  // for a probe that only connects.
  LoopbackListener() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&address), size), 0);
    EXPECT_EQ(listen(fd_, 4), 0);
    EXPECT_EQ(getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size), 0);
    port_ = ntohs(address.sin_port);
  }
  ~LoopbackListener() { close(fd_); }
  // A copy would close the same descriptor a second time, by which time the number might belong to
  // another socket.
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  [[nodiscard]] int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A check that hangs like a silent name server until it is released.
class HangingCheck {
 public:
  // Releasing here lets the workers leave their loops even when a test ends early on a failed
  // assertion.
  ~HangingCheck() { Release(); }
  HostProbe::Check Get() {
    // The check holds its own reference to the flag, because its worker may still be reading it
    // after this object is gone. It ignores the time limit it is given, so the probe has to
    // enforce that limit itself.
    return [released = released_](const std::string&, std::chrono::steady_clock::time_point) {
      while (!released->load()) std::this_thread::sleep_for(1ms);
      return std::string();
    };
  }
  // One flag serves the checks handed out by this object, so a single call frees them together,
  // and nothing sets it back.
  void Release() { released_->store(true); }

 private:
  std::shared_ptr<std::atomic<bool>> released_ = std::make_shared<std::atomic<bool>>(false);
};

TEST(HostProbe, LoopbackTargetsAnswerWhetherTheyCanBeReached) {
  LoopbackListener listening;
  const std::string open = std::to_string(listening.port());
  struct Case {
    std::string target;
    bool reached;
    std::string errorHas;
  };
  const Case cases[] = {
      {"localhost", true, ""},
      {"127.0.0.1", true, ""},  // a numeric address is no query at all
      {"127.0.0.1:" + open, true, ""},
      {"localhost:" + open, true, ""},
      {testing_support::OfflineProbeHost(), false, "refused"},
      {"", false, "no host name"},
      {":" + open, false, "no host name"},
      {"127.0.0.1:", false, "port is empty"},
      {"127.0.0.1:0", false, "1 to 65535"},
      {"127.0.0.1:65536", false, "1 to 65535"},
      {"127.0.0.1:9x", false, "1 to 65535"},
      {"[::1", false, "closing"},
      {"[::1]x", false, "after its IPv6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    auto probe = HostProbe::Start(c.target, 2s);
    PollUntilDone(*probe);
    EXPECT_TRUE(probe->isDone());
    EXPECT_EQ(probe->resolved(), c.reached) << probe->error();
    if (c.reached) {
      EXPECT_EQ(probe->error(), "");
    } else {
      EXPECT_NE(probe->error().find(c.errorHas), std::string::npos) << probe->error();
    }
  }
}

TEST(HostProbe, SplitsHostsPortsAndIpv6Addresses) {
  struct Case {
    const char* target;
    const char* host;
    const char* port;
  };
  // A bare "::1" is an address without a port although it contains colons. Brackets are what allow
  // a port after an IPv6 address, and they are not part of the host that comes back.
  for (const Case& c :
       {Case{"cdn.test", "cdn.test", ""}, Case{"cdn.test:443", "cdn.test", "443"},
        Case{"::1", "::1", ""}, Case{"[::1]", "::1", ""}, Case{"[::1]:9", "::1", "9"}}) {
    SCOPED_TRACE(c.target);
    const auto split = engine::SplitProbeTarget(c.target);
    // The value is read only after this check, since a failed split has just an error to show.
    ASSERT_TRUE(split) << split.error;
    EXPECT_EQ(split.value->host, c.host);
    EXPECT_EQ(split.value->port, c.port);
  }
}

TEST(HostProbe, ARunThatStaysOnTheMachineProbesNothingElse) {
  ASSERT_EQ(setenv("MARULO_LOOPBACK_ONLY", "1", 1), 0);  // as every test program sets it
  struct Case {
    const char* target;
    bool allowed;
  };
  const Case cases[] = {
      {"localhost", true},    {"LocalHost:9", true},   {"127.0.0.1", true},
      {"127.3.2.1:80", true}, {"[::1]:9", true},       {"::1", true},
      {"cdn.test", false},    {"cdn.test:443", false}, {"localhost.test", false},
      {"10.0.0.1:80", false}, {"128.0.0.1", false},    {"[2001:db8::1]:9", false},
      {"0.0.0.0:9", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    auto asked = std::make_shared<std::atomic<bool>>(false);
    // Supplying a check replaces the real lookup, so no case touches the network and the result
    // depends on the guard alone. The flag is shared because the worker may outlive this pass of
    // the loop.
    auto probe = HostProbe::Start(c.target, 2s, [asked](const std::string&, auto) {
      asked->store(true);
      return std::string();
    });
    PollUntilDone(*probe);
    EXPECT_EQ(probe->resolved(), c.allowed) << probe->error();
    if (!c.allowed) {
      EXPECT_FALSE(asked->load()) << "a host off the machine was looked up";
      EXPECT_NE(probe->error().find("is not this machine"), std::string::npos) << probe->error();
    }
  }
}

TEST(HostProbe, ALookupThatHangsFailsAtItsTimeLimitWithoutHoldingTheCaller) {
  HangingCheck silent;
  const auto start = std::chrono::steady_clock::now();
  auto probe = HostProbe::Start("localhost", 300ms, silent.Get());
  // Start must return while the check still hangs; a Start that ran the check itself would not
  // come back, as nothing releases it before this line.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 50ms);
  EXPECT_FALSE(probe->isDone());
  EXPECT_EQ(HostProbe::Pending(), 1u);
  const auto took = PollUntilDone(*probe);
  // Timing begins after Start, which may already have used up to 50 ms of the limit by the check
  // above, hence 300 - 50 = 250 ms.
  EXPECT_GE(took, 250ms);
  EXPECT_LT(took, 300ms + 300ms);
  EXPECT_FALSE(probe->resolved());
  EXPECT_EQ(probe->error(), "the name lookup took too long");
  EXPECT_EQ(HostProbe::Pending(), 0u);  // done by its time limit, so tools stop waiting
}

TEST(HostProbe, LookupsStillHangingLimitTheirRunAndNoLaterOne) {
  HangingCheck silent;
  std::vector<std::shared_ptr<HostProbe>> hanging;
  for (int i = 0; i < HostProbe::kMaxLookupsInFlight; ++i)
    hanging.push_back(HostProbe::Start("localhost", 10s, silent.Get()));
  // With every slot taken this one is turned away inside Start, so it is done without polling and
  // does not add to Pending.
  auto refused = HostProbe::Start("localhost", 10s);
  EXPECT_TRUE(refused->isDone());
  EXPECT_EQ(refused->error(), "too many name lookups are still running");
  EXPECT_EQ(HostProbe::Pending(), static_cast<std::size_t>(HostProbe::kMaxLookupsInFlight));
  {
    // The limit is counted for each run, so lookups work in here while the outer run's are still
    // hanging. When the block ends the outer run is current again, with its slots still in use.
    engine::RunScope nextRun;  // a new run sees no probe of the one before
    EXPECT_EQ(HostProbe::Pending(), 0u);
    auto probe = HostProbe::Start("localhost", 2s);
    PollUntilDone(*probe);
    EXPECT_TRUE(probe->resolved()) << probe->error();
  }
  silent.Release();
  for (const auto& probe : hanging) PollUntilDone(*probe);
  // The workers have counted themselves down: the run starts lookups again.
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  std::shared_ptr<HostProbe> again;
  // A probe can be done slightly before its worker gives up its slot, so a first try may still be
  // refused. Retrying until the deadline absorbs that gap.
  do {
    again = HostProbe::Start("localhost", 2s);
    PollUntilDone(*again);
  } while (!again->resolved() && std::chrono::steady_clock::now() < deadline);
  EXPECT_TRUE(again->resolved()) << again->error();
}

}  // namespace
