/*
 * Start hands getaddrinfo to a detached thread and returns a probe that the caller polls. Probe
 * and thread share a Lookup, so the thread can still write its result after the probe is gone; the
 * Lookup's mutex guards that result. The deadline changes what the probe answers but does not stop
 * the thread, which is why running lookups are counted and capped. gStarted holds weak references,
 * so Pending can count probes without keeping them alive.
 */
#include "engine/net/host_probe.hpp"

#include <netdb.h>
#include <sys/socket.h>

#include <atomic>
#include <mutex>
#include <system_error>
#include <vector>
#include <memory>
#include <thread>

namespace engine {
namespace {

// Lookups still running after their time limit keep a thread each; past this many a new
// probe fails at once rather than piling up threads while the name server is silent.
constexpr int kMaxLookupsInFlight = 8;
std::atomic<int> gLookupsInFlight{0};

std::mutex gStartedMutex;
std::vector<std::weak_ptr<HostProbe>> gStarted;

}  // namespace

struct HostProbe::Lookup {
  std::mutex mutex;
  bool finished = false;
  bool resolved = false;
  std::string error;

  void Run(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int result = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    // Locked only after the blocking call, so isDone on the main thread does not wait for the name
    // server.
    std::scoped_lock lock(mutex);
    finished = true;
    resolved = result == 0 && found != nullptr;
    if (!resolved) error = result != 0 ? gai_strerror(result) : "no address";
    if (found) freeaddrinfo(found);
  }
};

HostProbe::HostProbe(std::string host, std::chrono::steady_clock::time_point deadline,
                     std::shared_ptr<Lookup> lookup)
    : host_(std::move(host)), deadline_(deadline), lookup_(std::move(lookup)) {}

std::shared_ptr<HostProbe> HostProbe::Start(std::string host, std::chrono::milliseconds timeLimit) {
  auto lookup = std::make_shared<Lookup>();
  auto probe =
      std::make_shared<HostProbe>(host, std::chrono::steady_clock::now() + timeLimit, lookup);
  if (host.empty()) {
    // No worker thread shares the lookup on this path, so it can be written without its mutex.
    lookup->finished = true;
    lookup->error = "no host name";
  } else if (gLookupsInFlight.fetch_add(1) >= kMaxLookupsInFlight) {
    // fetch_add answers the count before adding: with 8 running it gives 8, so this ninth lookup
    // is refused and gives its place back.
    gLookupsInFlight.fetch_sub(1);
    lookup->finished = true;
    lookup->error = "too many name lookups are still running";
  } else {
    try {
      std::thread([lookup, host] {
        lookup->Run(host);
        gLookupsInFlight.fetch_sub(1);
      }).detach();
    } catch (const std::system_error& e) {
      // The worker that would have released the place never started.
      gLookupsInFlight.fetch_sub(1);
      lookup->finished = true;
      lookup->error = std::string("no thread for the name lookup: ") + e.what();
    }
  }
  std::scoped_lock lock(gStartedMutex);
  gStarted.push_back(probe);
  return probe;
}

std::size_t HostProbe::Pending() {
  std::scoped_lock lock(gStartedMutex);
  std::erase_if(gStarted, [](const std::weak_ptr<HostProbe>& started) {
    const auto probe = started.lock();
    return !probe || probe->isDone();
  });
  return gStarted.size();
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
  // Reads the lookup alone, not the deadline: an address that arrives late still turns this true.
  return lookup_->finished && lookup_->resolved;
}

std::string HostProbe::error() const {
  std::scoped_lock lock(lookup_->mutex);
  if (lookup_->finished) return lookup_->error;
  if (std::chrono::steady_clock::now() >= deadline_) return "the name lookup took too long";
  return "";
}

}  // namespace engine
