#pragma once
// Whether a host name resolves: a real name lookup on a worker thread, polled from the main
// thread, with a time limit after which the probe reads as done and failed, so a lookup
// that hangs (no network, a dead name server) never holds a frame.
//
//   auto probe = HostProbe::Start(settings.probeHost);
//   const HostProbe* watched = probe.get();  // see Until in routine.hpp
//   co_await Until([watched] { return watched->isDone(); });
//   bool online = probe->resolved();
#include <chrono>
#include <memory>
#include <string>

namespace engine {

class HostProbe {
 public:
  static constexpr std::chrono::milliseconds kDefaultTimeLimit{2000};

  [[nodiscard]] static std::shared_ptr<HostProbe> Start(
      std::string host, std::chrono::milliseconds timeLimit = kDefaultTimeLimit);

  // Probes started, still held by someone and not yet done: tools wait for them to settle.
  [[nodiscard]] static std::size_t Pending();

  [[nodiscard]] const std::string& host() const { return host_; }
  // The lookup ended, or the time limit passed.
  [[nodiscard]] bool isDone() const;
  // Done, and the name gave at least one address.
  [[nodiscard]] bool resolved() const;
  // Why it did not resolve; empty while not done or when it resolved.
  [[nodiscard]] std::string error() const;

  struct Lookup;  // shared with the worker thread, which may outlive the probe
  HostProbe(std::string host, std::chrono::steady_clock::time_point deadline,
            std::shared_ptr<Lookup> lookup);

 private:
  std::string host_;
  std::chrono::steady_clock::time_point deadline_;
  std::shared_ptr<Lookup> lookup_;
};

}  // namespace engine
