#pragma once
// One HTTP exchange, shared between whoever asked for it and the HTTP client that carries
// it out once per frame. Everything happens on the main thread; nothing here blocks.
//
//   auto r = HttpRequest::Get(url);
//   co_await UntilDone(r);
//   if (r->succeeded()) Use(r->body());
//
// A large answer (a content file) goes to a file as it arrives instead of into memory:
//
//   auto r = HttpRequest::GetFile(url, folder / "12_KO.mp4.tmp", declaredSize);
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/routine.hpp"
#include "engine/net/body_sink.hpp"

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
  // An answer handed to `sink` as it arrives, never held in memory (body() stays empty).
  // It may be up to `maxBytes`, in place of the client's cap for answers kept in memory;
  // one byte more ends the transfer at once with an error. The bytes are counted as sent,
  // undecoded (no compression is asked for), so they can be held against a length the
  // caller knows.
  static std::shared_ptr<HttpRequest> GetInto(std::string url, std::unique_ptr<BodySink> sink,
                                              std::uint64_t maxBytes);
  // GetInto a FileSink on `file`: the file holds the answer once the request succeeded and
  // is removed when it failed (see engine/net/file_sink.hpp).
  static std::shared_ptr<HttpRequest> GetFile(std::string url, std::filesystem::path file,
                                              std::uint64_t maxBytes);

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
  // The answer's bytes received so far, kept in memory or handed to a sink.
  [[nodiscard]] std::uint64_t bytesReceived() const { return bytesReceived_; }
  // The length the answer declared (Content-Length) once it is done, -1 when it declared
  // none (a body that ends when the connection closes).
  [[nodiscard]] std::int64_t declaredLength() const { return declaredLength_; }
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
  std::uint64_t maxBytes_ = 0;      // 0: the client's cap
  std::unique_ptr<BodySink> sink_;  // while the request runs; ended once it is done

  bool done_ = false;
  float progress_ = 0.0f;
  long status_ = 0;
  std::string body_;
  std::string contentType_;
  std::uint64_t bytesReceived_ = 0;
  std::int64_t declaredLength_ = -1;
  std::string error_;
  HttpClient* client_ = nullptr;  // while in flight
};

// Waits in a routine until the request is done.
inline auto UntilDone(std::shared_ptr<HttpRequest> request) {
  return Until([request = std::move(request)] { return request->isDone(); });
}

}  // namespace engine
