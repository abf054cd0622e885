#include "engine/net/http_request.hpp"

#include "engine/core/log.hpp"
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

std::shared_ptr<HttpRequest> HttpRequest::GetFile(std::string url, std::size_t maxBytes) {
  auto request =
      std::make_shared<HttpRequest>(Method::Get, std::move(url), HttpHeaders{}, "", false);
  request->maxBytes_ = maxBytes;
  return Launch(std::move(request));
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
