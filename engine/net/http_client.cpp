/*
 * Runs HTTP transfers on libcurl's multi interface, moved along by Poll. Start checks a request,
 * sets up an easy handle with its limits and callbacks, and puts it in transfers_, keyed by that
 * handle. While Poll drives curl, OnBody passes bytes to the request's sink or memory and
 * OnProgress updates its progress; when curl reports an end, Complete works out the error text.
 * Complete, Abort and the destructor leave by the same steps: hold the request, Remove the
 * transfer, then Finish the request.
 */
#include "engine/net/http_client.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/net/loopback_only.hpp"

namespace engine {
namespace {

// Requests and redirects alike: a redirect to file:, ftp: or anything else is refused.
constexpr const char* kAllowedProtocols = "http,https";

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

bool HasLineBreak(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos;
}

// Under the loopback guard: the connection made (first or after a redirect) is to this
// machine, or the transfer stops before the request is sent.
int RequireLoopbackPeer(void*, char* peerAddress, char*, int, int) noexcept {
  if (IsLoopbackHost(peerAddress)) return CURL_PREREQFUNC_OK;
  try {
    Log::Error(std::string("HTTP: stopped a transfer to ") + peerAddress +
               ", which is not this machine (MARULO_LOOPBACK_ONLY)");
  } catch (...) {  // the transfer stops all the same; only its log line is lost
  }
  return CURL_PREREQFUNC_ABORT;
}

// The host a URL names, as curl reads it; empty when curl cannot read the URL.
std::string HostOf(const std::string& url) {
  CURLU* parsed = curl_url();
  if (!parsed) return {};
  std::string host;
  char* part = nullptr;
  // part stays null when either call fails, and curl_free accepts null, so the cleanup below
  // serves every path. The text is copied out before it is freed.
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK && part) {
    host = part;
  }
  curl_free(part);
  curl_url_cleanup(parsed);
  return host;
}

bool IsPictureType(const std::string& contentType) {
  // A missing type gets the benefit of the doubt and passes; a stated one such as "text/html" does
  // not.
  return contentType.empty() || contentType.starts_with("image/") ||
         contentType.starts_with("application/octet-stream");
}

}  // namespace

// No exception may leave a callback: it would unwind through the HTTP library, which then
// refuses every later transfer. Each callback catches and ends its transfer with an error.
struct HttpClient::Transfer {
  // Shared, so the request stays alive while curl still writes into it, even if its caller has let
  // go.
  std::shared_ptr<HttpRequest> request;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::uint64_t limit = 0;
  bool cutOff = false;
  std::array<char, CURL_ERROR_SIZE> errorText{};
  // Why a callback ended the transfer; a fixed buffer, since the reason may be that no
  // memory is left.
  std::array<char, 256> callbackFailure{};

  ~Transfer() {
    // Curl does not copy the header list, so the list lives as long as the transfer. A handle that
    // was added to multi_ has been detached by Remove before this runs.
    if (headers) curl_slist_free_all(headers);
    if (easy) curl_easy_cleanup(easy);
  }

  void NoteFailure(const char* why) noexcept {
    // A longer reason is cut to 255 characters and a terminator, without allocating.
    std::snprintf(callbackFailure.data(), callbackFailure.size(), "%s", why);
  }

  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) noexcept {
    auto& t = *static_cast<Transfer*>(self);
    HttpRequest& request = *t.request;
    const std::size_t n = size * count;
    // With a limit of 100 and 90 received, room is 10: a chunk of 25 puts 10 bytes in memory, or
    // none in a sink. The min keeps the unsigned subtraction from wrapping below zero.
    const std::uint64_t room = t.limit - std::min(t.limit, request.bytesReceived_);
    // Beyond the limit nothing more is kept: a sink gets none of it, memory up to the limit.
    const std::size_t taken = n > room ? static_cast<std::size_t>(room) : n;
    try {
      if (request.sink_) {
        if (n > room) {
          t.cutOff = true;
          return CURL_WRITEFUNC_ERROR;
        }
        const Done took = request.sink_->Take(std::string_view(data, n));
        if (!took) {
          t.NoteFailure(took.error.c_str());
          return CURL_WRITEFUNC_ERROR;
        }
      } else {
        request.body_.append(data, taken);
      }
    } catch (const std::bad_alloc&) {
      t.NoteFailure("there is no memory left for the answer");
      return CURL_WRITEFUNC_ERROR;
    } catch (const std::exception& failure) {
      t.NoteFailure(failure.what());
      return CURL_WRITEFUNC_ERROR;
    } catch (...) {
      t.NoteFailure("the answer's bytes could not be taken");
      return CURL_WRITEFUNC_ERROR;
    }
    request.bytesReceived_ += taken;
    if (taken < n) {
      // A return other than n makes curl end the transfer; cutOff lets Complete name the limit as
      // the cause.
      t.cutOff = true;
      return CURL_WRITEFUNC_ERROR;
    }
    return n;
  }

  static int OnProgress(void* self, curl_off_t downloadTotal, curl_off_t downloaded,
                        curl_off_t /*uploadTotal*/, curl_off_t /*uploaded*/) noexcept {
    auto& t = *static_cast<Transfer*>(self);
    // The total is 0 while the length is unknown; progress_ then keeps its value until Complete
    // sets it to 1 on success.
    if (downloadTotal > 0) {
      t.request->progress_ = std::clamp(
          static_cast<float>(downloaded) / static_cast<float>(downloadTotal), 0.0f, 1.0f);
    }
    return 0;
  }
};

HttpClient::HttpClient(Engine& engine, HttpSettings settings)
    : engine_(engine), settings_(std::move(settings)), previous_(RunCurrent<HttpClient>()) {
  InitCurlOnce();
  multi_ = curl_multi_init();
  engine_.AddSystem(this);
  RunCurrent<HttpClient>() = this;
}

HttpClient::~HttpClient() {
  while (!transfers_.empty()) {
    // Remove destroys t, hence the copy of the request pointer. Each pass takes the map's first
    // entry anew, and the transfers are gone from multi_ before it is cleaned up.
    Transfer& t = *transfers_.begin()->second;
    std::shared_ptr<HttpRequest> request = t.request;
    Remove(t);
    request->Finish("the HTTP client shut down");
  }
  curl_multi_cleanup(Multi(multi_));
  engine_.RemoveSystem(this);
  if (RunCurrent<HttpClient>() == this) RunCurrent<HttpClient>() = previous_;
}

HttpClient* HttpClient::Current() { return RunCurrent<HttpClient>(); }

void HttpClient::Start(const std::shared_ptr<HttpRequest>& request) {
  for (const auto& [name, value] : request->requestHeaders_) {
    // A line break inside a name or value would end the header early and send the rest as another
    // line of the request.
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value)) {
      request->Finish("a request header holds a line break or has no name");
      return;
    }
  }
  if (LoopbackOnlyRun()) {
    // A redirect elsewhere is stopped after its connection, before anything is sent.
    const std::string host = HostOf(request->url_);
    if (!IsLoopbackHost(host)) {
      Log::Error("HTTP: refused a request to '" + host +
                 "', which is not this machine (MARULO_LOOPBACK_ONLY)");
      request->Finish("the host '" + host + "' is not this machine and this run is loopback only");
      return;
    }
  }
  auto t = std::make_unique<Transfer>();
  t->request = request;
  t->limit = request->maxBytes_ != 0 ? request->maxBytes_ : settings_.maxResponseBytes;
  const bool streamed = request->sink_ != nullptr;
  t->easy = curl_easy_init();
  if (!t->easy) {
    request->Finish("the HTTP library could not make a transfer");
    return;
  }
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, request->url_.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, settings_.maxRedirects);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(settings_.connectTimeout.count()));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(settings_.overallTimeout.count()));
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, settings_.stallBytesPerSecond);
  // Curl reads this in seconds, while the two timeouts above are milliseconds; count() passes a
  // bare number, so the settings' units must match.
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(settings_.stallTime.count()));
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps curl from using signals for its timeouts, which do not mix with a program that runs
  // several threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // An answer that declares too great a length is refused up front. OnBody covers the rest: an
  // undeclared length, or a body that grows past the limit when decoded.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->limit));
  // In memory the limit applies to decoded bytes. A streamed answer asks for none, so its
  // bytes are the file as the server has it and can be held against its declared length.
  if (!streamed) curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_USERAGENT, settings_.userAgent.c_str());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText.data());
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  // A plain pointer, valid until Remove: moving the unique_ptr into transfers_ below does not move
  // the Transfer itself.
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  if (LoopbackOnlyRun()) curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &RequireLoopbackPeer);

  // A body of some size would otherwise wait for the server to invite it.
  t->headers = curl_slist_append(t->headers, "Expect:");
  if (request->wantsPicture_) t->headers = curl_slist_append(t->headers, "Accept: image/*");
  for (const auto& [name, value] : request->requestHeaders_) {
    t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
  }
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  if (request->method_ == HttpRequest::Method::Post) {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // Curl keeps this pointer without copying the bytes; the body stays alive because the transfer
    // holds the request. The size is given apart, so zero bytes inside the body do not end it.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, request->requestBody_.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request->requestBody_.size()));
  }

  if (curl_multi_add_handle(Multi(multi_), e) != CURLM_OK) {
    request->Finish("the HTTP library refused the transfer");
    return;
  }
  // Set only once curl has accepted the transfer, so that HttpRequest::Abort comes to this client
  // just for requests it can find in transfers_.
  request->client_ = this;
  transfers_.emplace(e, std::move(t));
}

void HttpClient::Abort(HttpRequest& request) {
  for (auto& [easy, t] : transfers_) {
    if (t->request.get() != &request) continue;
    // Keeps the request alive past Remove, which destroys t. The erase also invalidates the loop's
    // position, so the function must return here.
    std::shared_ptr<HttpRequest> keep = t->request;
    Remove(*t);
    keep->Finish("aborted");
    return;
  }
}

void HttpClient::Poll() {
  if (transfers_.empty()) return;
  int running = 0;
  curl_multi_perform(Multi(multi_), &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    auto it = transfers_.find(message->easy_handle);
    if (it == transfers_.end()) continue;
    // The result is read before the call, since Remove inside Complete makes the message invalid.
    Complete(*it->second, message->data.result);
  }
}

void HttpClient::Complete(Transfer& t, int curlResult) {
  std::shared_ptr<HttpRequest> request = t.request;
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  char* contentType = nullptr;
  curl_easy_getinfo(t.easy, CURLINFO_CONTENT_TYPE, &contentType);
  request->status_ = status;
  request->contentType_ = contentType ? contentType : "";

  curl_off_t declaredLength = -1;
  if (curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declaredLength) != CURLE_OK)
    declaredLength = -1;
  request->declaredLength_ = declaredLength;

  std::string error;
  const auto result = static_cast<CURLcode>(curlResult);
  // A callback's reason comes first: for curl these endings are mere write errors, and its own
  // text would hide the cause.
  if (t.callbackFailure[0] != '\0') {
    error = t.callbackFailure.data();
  } else if (t.cutOff || result == CURLE_FILESIZE_EXCEEDED) {
    error = "the answer is larger than " + std::to_string(t.limit) + " bytes and was cut off";
  } else if (result != CURLE_OK) {
    error = t.errorText[0] != '\0' ? std::string(t.errorText.data())
                                   : std::string(curl_easy_strerror(result));
  } else if (status >= 400) {
    error = "HTTP status " + std::to_string(status);
  } else if (request->wantsPicture_ && !IsPictureType(request->contentType_)) {
    error = "the answer is not a picture but " + request->contentType_;
  } else if (declaredLength >= 0 && request->sink_ &&
             static_cast<std::uint64_t>(declaredLength) != request->bytesReceived_) {
    // Only a sink is held to the declared length, as its bytes arrive undecoded: 800 received of
    // 1000 declared fails, while -1 skips the check.
    error = "the answer ended after " + std::to_string(request->bytesReceived_) + " of the " +
            std::to_string(declaredLength) + " bytes it declared";
  }
  Remove(t);
  if (error.empty()) request->progress_ = 1.0f;
  request->Finish(std::move(error));
}

void HttpClient::Remove(Transfer& t) {
  curl_multi_remove_handle(Multi(multi_), t.easy);
  // From here on an Abort on the request no longer comes to this client.
  t.request->client_ = nullptr;
  void* key = t.easy;  // a copy: erasing destroys t
  transfers_.erase(key);
}

}  // namespace engine
