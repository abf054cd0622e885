#pragma once
// The real content server for a test: started from the build folder on a free port with a
// fresh event store, stopped when the test ends. Tests in parallel each have their own.
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/env/test_paths.hpp"

namespace testing_support {

// Whether the server's fault endpoint is on: with a fresh random token for each server,
// which SetFault sends, or off (no --fault-token).
enum class FaultEndpoint { On, Off };

class ContentServer {
 public:
  // `arguments` go after the server's own, e.g. {"--fault", "version=status:500"}. Throws
  // std::runtime_error when the server does not start.
  ContentServer(std::filesystem::path binary, std::vector<std::string> arguments,
                FaultEndpoint faultEndpoint = FaultEndpoint::On);
  ~ContentServer();
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;

  [[nodiscard]] int port() const { return port_; }
  [[nodiscard]] pid_t pid() const { return pid_; }
  // The token of the fault endpoint, empty when it is off.
  [[nodiscard]] const std::string& faultToken() const { return faultToken_; }
  // "http://127.0.0.1:PORT" followed by `path`.
  [[nodiscard]] std::string Url(const std::string& path) const;
  [[nodiscard]] const std::filesystem::path& database() const { return database_; }

  // Sets a fault at run time with the fault command and the server's token, through the
  // server's admin endpoint ("clear" removes it).
  void SetFault(const std::string& route, const std::string& kind) const;
  // The stored events, one JSON line each, as `content-server events` prints them.
  [[nodiscard]] std::vector<std::string> Events() const;

  struct Output {
    int exitCode = -1;
    std::string out;
  };
  // Runs the server binary with `arguments` to its end and gives what it printed.
  [[nodiscard]] Output RunCommand(const std::vector<std::string>& arguments) const;

 private:
  std::filesystem::path binary_;
  std::filesystem::path folder_;  // holds the event store
  std::filesystem::path database_;
  std::string faultToken_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// The server built beside the tests.
inline std::unique_ptr<ContentServer> StartContentServer(
    std::vector<std::string> arguments = {}, FaultEndpoint faultEndpoint = FaultEndpoint::On) {
  return std::make_unique<ContentServer>(testing_support::BinaryDir() / "content-server",
                                         std::move(arguments), faultEndpoint);
}

}  // namespace testing_support
