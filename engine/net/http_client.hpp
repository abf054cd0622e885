#pragma once
// Carries out the HTTP requests of the running game: every request in flight advances a
// little once per frame, at the start of the frame, without waiting for the network, so
// routines see an answer in the frame after it arrived.
#include <cstddef>
#include <map>
#include <memory>

#include "engine/core/engine.hpp"
#include "engine/net/http_request.hpp"
#include "engine/net/http_settings.hpp"

namespace engine {

class HttpClient final : public FrameSystem {
 public:
  explicit HttpClient(Engine& engine, HttpSettings settings = {});
  // Requests still in flight end with an error.
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The client that HttpRequest's factories use: the one made last and still alive.
  [[nodiscard]] static HttpClient* Current();

  [[nodiscard]] const HttpSettings& settings() const { return settings_; }
  [[nodiscard]] std::size_t inFlight() const { return transfers_.size(); }

  void Start(const std::shared_ptr<HttpRequest>& request);
  void Abort(HttpRequest& request);
  // Lets every transfer move on as far as it can without waiting; called each frame.
  void Poll();

  void SampleInput() override { Poll(); }

  struct Transfer;  // one request's libcurl state

 private:
  void Complete(Transfer& transfer, int curlResult);
  void Remove(Transfer& transfer);

  Engine& engine_;
  HttpSettings settings_;
  void* multi_ = nullptr;  // the libcurl multi handle; its type stays out of this header
  std::map<void*, std::unique_ptr<Transfer>> transfers_;  // by easy handle
  HttpClient* previous_ = nullptr;
};

}  // namespace engine
