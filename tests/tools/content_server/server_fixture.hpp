#pragma once
// The content server started for one test, with a plain HTTP client to talk to it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/content_server.hpp"

namespace content_server_test {

class ServerTest : public ::testing::Test {
 protected:
  void Start(std::vector<std::string> arguments = {}) {
    server = testing_support::StartContentServer(std::move(arguments));
    client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    client->set_read_timeout(std::chrono::seconds(5));
  }

  httplib::Result Get(const std::string& path) { return client->Get(path.c_str()); }

  httplib::Result PostEvents(const std::string& body) {
    return client->Post("/q.php", body, "application/x-www-form-urlencoded");
  }

  std::unique_ptr<testing_support::ContentServer> server;
  std::unique_ptr<httplib::Client> client;
};

}  // namespace content_server_test
