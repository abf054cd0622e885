#pragma once
// The development content server of the build folder on a free port, with an event store
// of its own, for benchmarks that talk to it; stopped when the object ends.
#include <filesystem>
#include <string>

#include "bench/child_process.hpp"
#include "bench/temporary_folder.hpp"

namespace bench {

class LocalContentServer {
 public:
  // Throws std::runtime_error when the server does not start.
  explicit LocalContentServer(const std::filesystem::path& buildFolder);
  ~LocalContentServer();
  LocalContentServer(const LocalContentServer&) = delete;
  LocalContentServer& operator=(const LocalContentServer&) = delete;

  // "http://127.0.0.1:PORT".
  [[nodiscard]] const std::string& url() const { return url_; }

 private:
  TemporaryFolder folder_;
  ChildProcess process_;
  std::string url_;
};

}  // namespace bench
