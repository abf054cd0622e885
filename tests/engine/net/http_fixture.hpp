#pragma once
// An engine with an HTTP client, and the real content server on a free port.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/engine.hpp"
#include "engine/net/http_client.hpp"
#include "engine/net/http_request.hpp"
#include "tests/support/content_server.hpp"

namespace engine_test {

class HttpTest : public ::testing::Test {
 protected:
  static constexpr const char* kVersionPath = "/app/version/marulo_pizza_google_phone";

  void SetUp() override { server = testing_support::StartContentServer(); }

  void StartClient(engine::HttpSettings settings = {}) {
    client = std::make_unique<engine::HttpClient>(engine, settings);
  }

  // One frame of a 60 Hz game, with a little real time for the network.
  void Frame() {
    engine.Step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }

  // Runs frames until the request is done; fails the test past `limit` of real time.
  void Finish(const std::shared_ptr<engine::HttpRequest>& request,
              std::chrono::milliseconds limit = std::chrono::seconds(8)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!request->isDone() && std::chrono::steady_clock::now() < deadline) Frame();
    ASSERT_TRUE(request->isDone()) << request->url() << " still in flight";
  }

  std::shared_ptr<engine::HttpRequest> Fetch(const std::string& path) {
    auto request = engine::HttpRequest::Get(server->Url(path));
    Finish(request);
    return request;
  }

  std::unique_ptr<testing_support::ContentServer> server;
  engine::Engine engine;
  std::unique_ptr<engine::HttpClient> client;
};

}  // namespace engine_test
