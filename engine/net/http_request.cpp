#include "engine/net/http_request.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/log.hpp"
#include "engine/net/file_sink.hpp"
#include "engine/net/http_client.hpp"

namespace engine {
namespace {

const char* MethodName(HttpRequest::Method method) {
  return method == HttpRequest::Method::Post ? "POST" : "GET";
}

// The URL without its query and fragment, which may carry things that do not belong in a
// log.
std::string ForLog(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

}  // namespace

HttpRequest::HttpRequest(Method method, std::string url, HttpHeaders headers, std::string body,
                         bool wantsPicture)
    : method_(method),
      url_(std::move(url)),
      requestHeaders_(std::move(headers)),
      requestBody_(std::move(body)),
      wantsPicture_(wantsPicture) {}

std::shared_ptr<HttpRequest> HttpRequest::Launch(std::shared_ptr<HttpRequest> request) {
  if (HttpClient* client = HttpClient::Current()) {
    client->Start(request);
  } else {
    request->Finish("no HTTP client is running");
  }
  return request;
}

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url, HttpHeaders headers) {
  return Launch(
      std::make_shared<HttpRequest>(Method::Get, std::move(url), std::move(headers), "", false));
}

std::shared_ptr<HttpRequest> HttpRequest::Post(std::string url, HttpHeaders headers,
                                               std::string body) {
  return Launch(std::make_shared<HttpRequest>(Method::Post, std::move(url), std::move(headers),
                                              std::move(body), false));
}

std::shared_ptr<HttpRequest> HttpRequest::GetPicture(std::string url) {
  return Launch(
      std::make_shared<HttpRequest>(Method::Get, std::move(url), HttpHeaders{}, "", true));
}

std::shared_ptr<HttpRequest> HttpRequest::GetInto(std::string url, std::unique_ptr<BodySink> sink,
                                                  std::uint64_t maxBytes) {
  auto request =
      std::make_shared<HttpRequest>(Method::Get, std::move(url), HttpHeaders{}, "", false);
  // Zero would mean the client's cap; a sink that may take nothing takes one byte at most.
  request->maxBytes_ = std::max<std::uint64_t>(maxBytes, 1);
  request->sink_ = std::move(sink);
  if (!request->sink_) {
    request->Finish("a request into a sink was made without one");
    return request;
  }
  return Launch(std::move(request));
}

std::shared_ptr<HttpRequest> HttpRequest::GetFile(std::string url, std::filesystem::path file,
                                                  std::uint64_t maxBytes) {
  auto sink = FileSink::Create(std::move(file));
  if (!sink) {
    auto request =
        std::make_shared<HttpRequest>(Method::Get, std::move(url), HttpHeaders{}, "", false);
    request->Finish(std::move(sink.error));
    return request;
  }
  return GetInto(std::move(url), std::move(*sink.value), maxBytes);
}

void HttpRequest::Abort() {
  if (done_) return;
  if (client_) {
    client_->Abort(*this);  // finishes this request
  } else {
    Finish("aborted");
  }
}

void HttpRequest::Finish(std::string error) {
  if (sink_) {
    // A sink that cannot keep what it took fails a request that had succeeded.
    try {
      Done ended = sink_->End(error.empty());
      if (!ended && error.empty()) error = std::move(ended.error);
    } catch (const std::exception& failure) {
      if (error.empty()) error = std::string("the answer could not be kept: ") + failure.what();
    } catch (...) {
      if (error.empty()) error = "the answer could not be kept";
    }
    sink_.reset();
  }
  done_ = true;
  error_ = std::move(error);
  // A device without connection fails requests as a matter of course; the caller decides
  // whether that is a problem worth a warning.
  if (!error_.empty()) {
    Log::Info(std::string("HTTP ") + MethodName(method_) + " " + ForLog(url_) +
              " failed: " + error_);
  }
}

}  // namespace engine
