#pragma once
// The development content server and event-log collector, on loopback only. One event
// loop (epoll) per worker thread serves every connection, so idle clients and clients
// that send their request slowly hold no thread.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tools/content-server/fault.hpp"

namespace content_server {

// The largest request body taken (an event post, a fault form); one declared larger is
// answered 413 with the reason before any of it is read.
inline constexpr std::size_t kLargestRequestBody = std::size_t{8} * 1024 * 1024;
// The request bodies held at once over all connections, each counted at its declared size
// from the moment its headers arrive; a post that would go past it is answered 503 with
// Retry-After before any of its body is read.
inline constexpr std::size_t kMostBodyBytesHeld = 4 * kLargestRequestBody;
// Connections open at once, and from one client address; one past either limit is closed
// as soon as it is accepted.
inline constexpr unsigned kMostConnections = 64;
inline constexpr unsigned kMostConnectionsPerAddress = 16;

struct ServerOptions {
  int port = 0;  // 0: any free port
  std::filesystem::path data;
  std::filesystem::path database;
  std::vector<RouteFault> faults;
  // The secret a request to the fault endpoint must carry (X-Fault-Token); empty: the
  // endpoint is off.
  std::string faultToken;
};

class ContentServer {
 public:
  // Opens the data folder and the event store; throws std::runtime_error when either fails.
  explicit ContentServer(const ServerOptions& options);
  ~ContentServer();
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;

  // The port now listened on; throws std::runtime_error when the port cannot be had.
  int Bind();
  // Answers requests until Stop() is called (from another thread); throws
  // std::runtime_error when the event loop cannot start.
  void Run();
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace content_server
