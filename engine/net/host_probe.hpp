#pragma once
// Whether the network is there, asked of one target: a real name lookup on a worker thread,
// polled from the main thread, with a time limit after which the probe reads as done and
// failed, so a lookup that hangs (no network, a dead name server) never holds a frame.
//
//   auto probe = HostProbe::Start(settings.probeHost);
//   const HostProbe* watched = probe.get();  // see Until in routine.hpp
//   co_await Until([watched] { return watched->isDone(); });
//   bool online = probe->resolved();
//
// The target is a host ("cdn.example", "127.0.0.1"): the name must give an address. Or a
// host and a port ("cdn.example:443", "127.0.0.1:9", "[::1]:9"): the name must give an
// address that also takes a TCP connection on that port, within the same time limit. A
// numeric address resolves on the device itself, so a loopback address on a port nobody
// listens on is an offline device that asks no name server and sends nothing off the
// machine.
//
// Promises:
// - Usage: Start, Pending and the readers on the main thread. The worker only fills the
//   probe's own shared result; it never reaches the run context.
// - Runs: the probes started and the lookups in flight are counted per run, so a run built
//   after another starts with none (a lookup still hanging from an earlier run keeps its
//   thread until it ends, and counts against no later run).
// - Loopback only: with $MARULO_LOOPBACK_ONLY=1 (set by every test program, and inherited
//   by the game processes it starts) a target that is not on this machine - any name but
//   "localhost", any address outside 127.0.0.0/8 and ::1 - fails at once with its reason
//   and an error line, before any lookup, so no test can ask a name server or leave the
//   machine by accident.
// - Threads: one detached worker per probe, at most kMaxLookupsInFlight per run at once;
//   past that a probe fails at once rather than piling up threads while the name server is
//   silent.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/outcome.hpp"

namespace engine {

class HostProbe {
 public:
  static constexpr std::chrono::milliseconds kDefaultTimeLimit{2000};
  static constexpr int kMaxLookupsInFlight = 8;

  // What the worker does with a target: empty when reachable, else why not. The default
  // looks the name up and, when the target names a port, connects to it before `deadline`.
  using Check = std::function<std::string(const std::string& target,
                                          std::chrono::steady_clock::time_point deadline)>;

  [[nodiscard]] static std::shared_ptr<HostProbe> Start(
      std::string target, std::chrono::milliseconds timeLimit = kDefaultTimeLimit);
  // The same with another check on the worker: how tests stand in for a name server that
  // hangs or answers late.
  [[nodiscard]] static std::shared_ptr<HostProbe> Start(std::string target,
                                                        std::chrono::milliseconds timeLimit,
                                                        Check check);

  // Probes of this run started, still held by someone and not yet done: tools wait for
  // them to settle.
  [[nodiscard]] static std::size_t Pending();

  [[nodiscard]] const std::string& host() const { return host_; }
  // The lookup (and connection) ended, or the time limit passed.
  [[nodiscard]] bool isDone() const;
  // Done, and the name gave at least one address (that took the connection, with a port).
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

// A probe target split into its host and port ("[::1]:9" gives "::1" and "9"); the port is
// empty when the target names none (a bare IPv6 address has none). No host, an unclosed
// "[", or a port that is not a number from 1 to 65535 is a failure with its reason.
struct ProbeTarget {
  std::string host;
  std::string port;
};
[[nodiscard]] Outcome<ProbeTarget> SplitProbeTarget(std::string_view target);

}  // namespace engine
