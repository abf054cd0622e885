// Answers the game's HTTP client with arbitrary bytes, as a hostile or broken server
// would: status lines, headers, bodies past the size limit, redirects to anywhere. The
// client must end every request within its time limit, never keep more than its size
// limit, and call a request succeeded only for a whole answer below status 400 (and, for
// a picture, of a picture's type).
//
// The answers come from a loopback listener of this process, set as the HTTP and HTTPS
// proxy, so that every connection the client opens, redirects to any host included,
// reaches it and nothing else; nothing goes to the network or a name server.
//
// Input: one byte of request kind (bit 0: a picture, bit 1: a POST), then the answers to
// the connections in the order they are opened, separated by kNextAnswer. A connection
// past the last answer is closed at once.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/net/http_client.hpp"
#include "engine/net/http_request.hpp"

namespace {

constexpr std::string_view kNextAnswer = "\n#next answer\n";

engine::HttpSettings FuzzSettings() {
  engine::HttpSettings settings;
  settings.connectTimeout = std::chrono::milliseconds(1000);
  settings.overallTimeout = std::chrono::milliseconds(3000);
  settings.maxRedirects = 3;
  // Small, so that inputs of a few kilobytes already reach it.
  settings.maxResponseBytes = 4096;
  return settings;
}

// Serves the current input's answers, one per accepted connection, on its own thread.
class Answerer {
 public:
  Answerer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      std::abort();
    port_ = ntohs(address.sin_port);
    std::thread([this] { Serve(); }).detach();
  }

  [[nodiscard]] int port() const { return port_; }

  void SetAnswers(std::vector<std::string> answers) {
    const std::lock_guard lock(mutex_);
    answers_ = std::move(answers);
    next_ = 0;
  }

 private:
  void Serve() {
    while (true) {
      const int connection = ::accept(listener_, nullptr, nullptr);
      if (connection < 0) continue;
      timeval limit{2, 0};
      ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
      ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
      ReadRequest(connection);
      std::string answer;
      {
        const std::lock_guard lock(mutex_);
        if (next_ < answers_.size()) answer = answers_[next_++];
      }
      for (std::size_t sent = 0; sent < answer.size();) {
        const ssize_t n =
            ::send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
      }
      ::close(connection);
    }
  }

  // Reads the request whole, its body included, so that closing the connection after the
  // answer does not reset it before the client has read the answer.
  static void ReadRequest(int connection) {
    std::string request;
    char buffer[4096];
    std::size_t headerEnd = std::string::npos;
    while (headerEnd == std::string::npos) {
      const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      request.append(buffer, static_cast<std::size_t>(n));
      headerEnd = request.find("\r\n\r\n");
    }
    std::size_t bodyLength = 0;
    const std::size_t field = request.find("Content-Length: ");
    if (field != std::string::npos && field < headerEnd)
      bodyLength = std::strtoul(request.c_str() + field + 16, nullptr, 10);
    std::size_t have = request.size() - (headerEnd + 4);
    while (have < bodyLength) {
      const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      have += static_cast<std::size_t>(n);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  std::vector<std::string> answers_;
  std::size_t next_ = 0;
};

Answerer& TheAnswerer() {
  static Answerer* answerer = [] {
    auto* made = new Answerer();
    const std::string proxy = "http://127.0.0.1:" + std::to_string(made->port());
    ::setenv("http_proxy", proxy.c_str(), 1);
    ::setenv("https_proxy", proxy.c_str(), 1);
    ::unsetenv("no_proxy");
    ::unsetenv("NO_PROXY");
    ::unsetenv("all_proxy");
    ::unsetenv("ALL_PROXY");
    return made;
  }();
  return *answerer;
}

std::vector<std::string> SplitAnswers(std::string_view text) {
  std::vector<std::string> answers;
  while (true) {
    const std::size_t at = text.find(kNextAnswer);
    answers.emplace_back(text.substr(0, at));
    if (at == std::string_view::npos) return answers;
    text.remove_prefix(at + kNextAnswer.size());
  }
}

bool IsPictureType(const std::string& type) {
  return type.empty() || type.starts_with("image/") || type.starts_with("application/octet-stream");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Answerer& answerer = TheAnswerer();
  const std::uint8_t kind = data[0];
  answerer.SetAnswers(
      SplitAnswers(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1)));

  static engine::Engine engine;
  const engine::HttpSettings settings = FuzzSettings();
  engine::HttpClient client(engine, settings);
  const std::string url = "http://game.invalid/app/version/marulo_pizza_google_phone";
  const bool picture = (kind & 1) != 0;
  std::shared_ptr<engine::HttpRequest> request =
      picture           ? engine::HttpRequest::GetPicture(url)
      : (kind & 2) != 0 ? engine::HttpRequest::Post(url, {{"Content-Type", "application/json"}},
                                                    R"({"event":"fuzz"})")
                        : engine::HttpRequest::Get(url);

  // Past the overall time limit and a margin, the client has stalled.
  const auto deadline =
      std::chrono::steady_clock::now() + settings.overallTimeout + std::chrono::milliseconds(2000);
  while (!request->isDone()) {
    if (std::chrono::steady_clock::now() > deadline) std::abort();
    client.Poll();
    std::this_thread::yield();
  }
  if (client.inFlight() != 0) std::abort();
  if (request->body().size() > settings.maxResponseBytes) std::abort();
  if (request->succeeded() != request->error().empty()) std::abort();
  if (request->succeeded()) {
    if (request->status() >= 400 || request->progress() != 1.0f) std::abort();
    if (picture && !IsPictureType(request->contentType())) std::abort();
  }
  return 0;
}
