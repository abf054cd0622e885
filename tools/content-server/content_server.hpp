#pragma once
// The development content server and event-log collector, on loopback only. One event
// loop (epoll) per worker thread serves every connection, so idle clients and clients
// that send their request slowly hold no thread.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "tools/content-server/fault.hpp"

namespace content_server {

// The largest request body taken (an event post, a fault form); a larger one is answered
// 413 with the reason.
inline constexpr std::size_t kLargestRequestBody = std::size_t{8} * 1024 * 1024;

struct ServerOptions {
  int port = 0;  // 0: any free port
  std::filesystem::path data;
  std::filesystem::path database;
  std::vector<RouteFault> faults;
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
