#pragma once
// The content server started for one test, with a plain HTTP client to talk to it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/content_server.hpp"

namespace content_server_test {

class ServerTest : public ::testing::Test {
 protected:
  void Start(std::vector<std::string> arguments = {},
             testing_support::FaultEndpoint faultEndpoint = testing_support::FaultEndpoint::On) {
    server = testing_support::StartContentServer(std::move(arguments), faultEndpoint);
    client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    client->set_read_timeout(std::chrono::seconds(5));
  }

  // Starts the server with its log (stderr) going to a file that Log() reads back: the
  // server inherits this program's stderr, pointed at the file while it starts.
  void StartWithLog(std::vector<std::string> arguments = {}) {
    logFile = std::filesystem::temp_directory_path() /
              ("marulo-content-server-log-" + std::to_string(::getpid()));
    const int file = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(file, STDERR_FILENO);
    ::close(file);
    Start(std::move(arguments));
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
  }

  [[nodiscard]] std::string Log() const {
    std::ifstream in(logFile);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  void TearDown() override {
    server.reset();
    if (!logFile.empty()) std::filesystem::remove(logFile);
  }

  httplib::Result Get(const std::string& path) { return client->Get(path.c_str()); }

  httplib::Result PostEvents(const std::string& body) {
    return client->Post("/q.php", body, "application/x-www-form-urlencoded");
  }

  std::unique_ptr<testing_support::ContentServer> server;
  std::unique_ptr<httplib::Client> client;
  std::filesystem::path logFile;
};

}  // namespace content_server_test
