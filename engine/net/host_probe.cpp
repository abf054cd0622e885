/*
 * Answers whether a host resolves, or accepts a TCP connection, without blocking the thread that
 * asks. Start turns away a malformed target, one outside the machine in a loopback only run, or
 * one lookup too many, and otherwise hands the check to a detached thread. Both sides meet in a
 * shared Lookup: the worker fills it through Finish under its mutex, and isDone, resolved and
 * error read it. The deadline is judged by the readers as well, so a probe becomes done even when
 * its worker never comes back.
 */
#include "engine/net/host_probe.hpp"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/net/loopback_only.hpp"

namespace engine {
namespace {

// The probes of one run. The count of lookups in flight is shared with the workers through
// its own pointer, so a worker that outlives its run counts down a value its run no longer
// holds, never the context.
struct ProbeRunState {
  // Weak, so the list keeps no probe alive; Pending sweeps out the expired ones.
  std::vector<std::weak_ptr<HostProbe>> started;
  std::shared_ptr<std::atomic<int>> lookupsInFlight = std::make_shared<std::atomic<int>>(0);
};

std::string ErrnoText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

// Connects to one address before the deadline: empty when it took the connection.
std::string Connect(const addrinfo& address, std::chrono::steady_clock::time_point deadline) {
  const int fd = socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                        address.ai_protocol);
  if (fd < 0) return ErrnoText(errno);
  std::string why;
  if (connect(fd, address.ai_addr, address.ai_addrlen) != 0) {
    if (errno != EINPROGRESS) {
      why = ErrnoText(errno);
    } else {
      // A deadline already passed gives a negative number, which poll would take as waiting
      // forever; the clamp to 0 makes it look once and return.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd watched{fd, POLLOUT, 0};
      const int ready =
          poll(&watched, 1, static_cast<int>(std::max<std::int64_t>(0, left.count())));
      // A writable socket only says that the attempt has ended. SO_ERROR tells how: 0 for
      // connected, else the reason it failed.
      int error = 0;
      socklen_t size = sizeof error;
      if (ready == 0) {
        why = "the connection took too long";
      } else if (ready < 0) {
        why = ErrnoText(errno);
      } else if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
        why = ErrnoText(error != 0 ? error : errno);
      }
    }
  }
  close(fd);
  return why;
}

// The real check: the name lookup, then a connection when the target names a port.
std::string LookUpAndConnect(const std::string& target,
                             std::chrono::steady_clock::time_point deadline) {
  const Outcome<ProbeTarget> split = SplitProbeTarget(target);
  if (!split) return split.error;
  const ProbeTarget& where = *split.value;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  if (!where.port.empty()) hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const int result = getaddrinfo(where.host.c_str(),
                                 where.port.empty() ? nullptr : where.port.c_str(), &hints, &found);
  if (result != 0) return gai_strerror(result);
  if (found == nullptr) return "no address";
  std::string why;
  if (!where.port.empty()) {
    why = "no address";
    // Addresses are tried in turn under the one deadline, so a slow first one leaves less time for
    // the rest. The first success ends the loop with why empty; otherwise the last address's
    // reason is reported.
    for (const addrinfo* address = found; address != nullptr; address = address->ai_next) {
      why = Connect(*address, deadline);
      if (why.empty()) break;
    }
    if (!why.empty()) why = "no connection to port " + where.port + ": " + why;
  }
  freeaddrinfo(found);
  return why;
}

}  // namespace

Outcome<ProbeTarget> SplitProbeTarget(std::string_view target) {
  ProbeTarget split;
  std::string_view port;
  if (target.starts_with('[')) {
    const std::size_t close = target.find(']');
    if (close == std::string_view::npos)
      return Outcome<ProbeTarget>::Failed("its IPv6 address has no closing \"]\"");
    split.host = std::string(target.substr(1, close - 1));
    const std::string_view after = target.substr(close + 1);
    if (!after.empty()) {
      if (!after.starts_with(':'))
        return Outcome<ProbeTarget>::Failed("unexpected text after its IPv6 address");
      port = after.substr(1);
      if (port.empty()) return Outcome<ProbeTarget>::Failed("its port is empty");
    }
  } else if (const std::size_t colon = target.find(':');
             colon != std::string_view::npos &&
             target.find(':', colon + 1) == std::string_view::npos) {
    // Exactly one colon: "localhost:9" gives "localhost" and "9", while "::1" has more than one
    // and is taken whole below.
    split.host = std::string(target.substr(0, colon));
    port = target.substr(colon + 1);
    if (port.empty()) return Outcome<ProbeTarget>::Failed("its port is empty");
  } else {
    split.host = std::string(target);  // a name, or an IPv6 address without a port
  }
  if (split.host.empty()) return Outcome<ProbeTarget>::Failed("no host name");
  if (!port.empty()) {
    int number = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    // from_chars stops at the first character that is not a digit, so "80x" parses as 80 and only
    // the end check refuses it; a number too big for int comes back as an error.
    if (error != std::errc{} || end != port.data() + port.size() || number < 1 || number > 65535)
      return Outcome<ProbeTarget>::Failed("its port \"" + std::string(port) +
                                          "\" is not a number from 1 to 65535");
    split.port = std::string(port);
  }
  return {std::move(split), {}};
}

// The result shared by probe and worker. Finish sets all three fields under one lock, so a reader
// never sees finished without its matching reason; an empty reason means success.
struct HostProbe::Lookup {
  std::mutex mutex;
  bool finished = false;
  bool resolved = false;
  std::string error;

  void Finish(std::string why) {
    std::scoped_lock lock(mutex);
    finished = true;
    resolved = why.empty();
    error = std::move(why);
  }
};

HostProbe::HostProbe(std::string host, std::chrono::steady_clock::time_point deadline,
                     std::shared_ptr<Lookup> lookup)
    : host_(std::move(host)), deadline_(deadline), lookup_(std::move(lookup)) {}

std::shared_ptr<HostProbe> HostProbe::Start(std::string target,
                                            std::chrono::milliseconds timeLimit) {
  return Start(std::move(target), timeLimit, LookUpAndConnect);
}

std::shared_ptr<HostProbe> HostProbe::Start(std::string target, std::chrono::milliseconds timeLimit,
                                            Check check) {
  ProbeRunState& run = RunState<ProbeRunState>();
  const auto deadline = std::chrono::steady_clock::now() + timeLimit;
  auto lookup = std::make_shared<Lookup>();
  auto probe = std::make_shared<HostProbe>(target, deadline, lookup);
  const Outcome<ProbeTarget> split = SplitProbeTarget(target);
  std::shared_ptr<std::atomic<int>> inFlight = run.lookupsInFlight;
  if (!split) {
    lookup->Finish(split.error);
  } else if (LoopbackOnlyRun() && !IsLoopbackHost(split.value->host)) {
    lookup->Finish("\"" + split.value->host + "\" is not this machine, and this run stays on it");
    // No worker exists on this branch, so error is read without the mutex.
    Log::Error("network probe: " + lookup->error + " (MARULO_LOOPBACK_ONLY)");
  } else if (inFlight->fetch_add(1) >= kMaxLookupsInFlight) {
    // fetch_add gives the count before it: with 7 running the new probe goes ahead as the eighth,
    // with 8 it takes its own count back.
    inFlight->fetch_sub(1);
    lookup->Finish("too many name lookups are still running");
  } else {
    try {
      // Everything is captured by value, because the thread is detached and may still run after
      // the probe and its run are gone.
      std::thread([lookup, target, deadline, check = std::move(check), inFlight] {
        std::string why;
        try {
          why = check(target, deadline);
        } catch (const std::exception& e) {
          why = std::string("the probe failed: ") + e.what();
        }
        lookup->Finish(std::move(why));
        // A place is freed when the check returns, not at the deadline, so lookups that hang keep
        // counting towards the limit.
        inFlight->fetch_sub(1);
      }).detach();
    } catch (const std::system_error& e) {
      // The thread never started, so its count is given back here.
      inFlight->fetch_sub(1);
      lookup->Finish(std::string("no thread for the name lookup: ") + e.what());
    }
  }
  // Probes refused above are listed too; they are already finished, so Pending drops them.
  run.started.push_back(probe);
  return probe;
}

std::size_t HostProbe::Pending() {
  std::vector<std::weak_ptr<HostProbe>>& started = RunState<ProbeRunState>().started;
  std::erase_if(started, [](const std::weak_ptr<HostProbe>& one) {
    const auto probe = one.lock();
    return !probe || probe->isDone();
  });
  return started.size();
}

bool HostProbe::isDone() const {
  {
    std::scoped_lock lock(lookup_->mutex);
    if (lookup_->finished) return true;
  }
  return std::chrono::steady_clock::now() >= deadline_;
}

bool HostProbe::resolved() const {
  std::scoped_lock lock(lookup_->mutex);
  return lookup_->finished && lookup_->resolved;
}

std::string HostProbe::error() const {
  std::scoped_lock lock(lookup_->mutex);
  // A finished lookup's own result goes before the time limit, even when it came in late.
  if (lookup_->finished) return lookup_->error;
  if (std::chrono::steady_clock::now() >= deadline_) return "the name lookup took too long";
  return "";
}

}  // namespace engine
