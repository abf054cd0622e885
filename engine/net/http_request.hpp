#pragma once
// One HTTP exchange, shared between whoever asked for it and the HTTP client that carries
// it out once per frame. Everything happens on the main thread; nothing here blocks.
//
//   auto r = HttpRequest::Get(url);
//   co_await UntilDone(r);
//   if (r->succeeded()) Use(r->body());
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/routine.hpp"

namespace engine {

class HttpClient;

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

class HttpRequest {
 public:
  enum class Method { Get, Post };

  // Started on the running HTTP client; without one the request ends at once with an error.
  static std::shared_ptr<HttpRequest> Get(std::string url, HttpHeaders headers = {});
  // Without a Content-Type header the body goes as a form (x-www-form-urlencoded).
  static std::shared_ptr<HttpRequest> Post(std::string url, HttpHeaders headers, std::string body);
  // The picture's encoded bytes, for decoding later. An answer that declares itself to be
  // something other than a picture (a login page in front of the network) is an error.
  static std::shared_ptr<HttpRequest> GetPicture(std::string url);
  // A file whose size the caller knows (a content download): the answer may be up to
  // `maxBytes`, in place of the client's cap for small answers.
  static std::shared_ptr<HttpRequest> GetFile(std::string url, std::size_t maxBytes);

  [[nodiscard]] const std::string& url() const { return url_; }
  [[nodiscard]] Method method() const { return method_; }
  [[nodiscard]] bool isDone() const { return done_; }
  // Done without a transport error and with a status below 400.
  [[nodiscard]] bool succeeded() const { return done_ && error_.empty(); }
  // 0..1 while the size of the answer is known, else 0 until done; 1 once it succeeded.
  [[nodiscard]] float progress() const { return progress_; }
  // The answer's HTTP status, 0 while none arrived.
  [[nodiscard]] long status() const { return status_; }
  // The answer's bytes (text or not), as received.
  [[nodiscard]] const std::string& body() const { return body_; }
  [[nodiscard]] std::span<const std::byte> bytes() const {
    return std::as_bytes(std::span(body_.data(), body_.size()));
  }
  [[nodiscard]] const std::string& contentType() const { return contentType_; }
  // Why the request failed, empty while it has not failed.
  [[nodiscard]] const std::string& error() const { return error_; }

  // Ends the request now with the error "aborted"; no effect once done.
  void Abort();

  // Made by the factories above; public only for std::make_shared.
  HttpRequest(Method method, std::string url, HttpHeaders headers, std::string body,
              bool wantsPicture);

 private:
  friend class HttpClient;
  static std::shared_ptr<HttpRequest> Launch(std::shared_ptr<HttpRequest> request);
  void Finish(std::string error);

  Method method_;
  std::string url_;
  HttpHeaders requestHeaders_;
  std::string requestBody_;
  bool wantsPicture_ = false;
  std::size_t maxBytes_ = 0;  // 0: the client's cap

  bool done_ = false;
  float progress_ = 0.0f;
  long status_ = 0;
  std::string body_;
  std::string contentType_;
  std::string error_;
  HttpClient* client_ = nullptr;  // while in flight
};

// Waits in a routine until the request is done.
inline auto UntilDone(std::shared_ptr<HttpRequest> request) {
  return Until([request = std::move(request)] { return request->isDone(); });
}

}  // namespace engine
