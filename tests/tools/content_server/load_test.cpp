// Clients that hold connections open without finishing a request, idle or sending their
// headers a line at a time, do not keep the server from answering anyone else.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/tools/content_server/server_fixture.hpp"

namespace {

using content_server_test::ServerTest;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* kVersion = "/version/marulo_pizza_google_phone";
constexpr auto kAnswerLimit = 100ms;

// Connections this test opens and closes when it ends.
class OpenConnections {
 public:
  OpenConnections(int port, int count) {
    for (int i = 0; i < count; ++i) {
      const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_port = htons(static_cast<std::uint16_t>(port));
      ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
      if (fd < 0 ||
          ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ADD_FAILURE() << "connection " << i << " could not be opened";
        if (fd >= 0) ::close(fd);
        return;
      }
      fds_.push_back(fd);
    }
  }
  ~OpenConnections() {
    for (int fd : fds_) ::close(fd);
  }
  OpenConnections(const OpenConnections&) = delete;
  OpenConnections& operator=(const OpenConnections&) = delete;

  // Sends `text` on every connection; false when one of them is gone.
  bool SendAll(const std::string& text) const {
    bool all = true;
    for (int fd : fds_) {
      all =
          ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size()) &&
          all;
    }
    return all;
  }

  // The first bytes each connection received, waiting up to `limit` for each.
  [[nodiscard]] std::vector<std::string> Answers(std::chrono::milliseconds limit) const {
    std::vector<std::string> answers;
    for (int fd : fds_) {
      timeval timeout{0, static_cast<suseconds_t>(limit.count() * 1000)};
      ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
      char buffer[64] = {};
      const ssize_t n = ::recv(fd, buffer, sizeof(buffer) - 1, 0);
      answers.emplace_back(n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : "");
    }
    return answers;
  }

  [[nodiscard]] std::size_t size() const { return fds_.size(); }

 private:
  std::vector<int> fds_;
};

// A new client's whole GET of the version file, from connecting to the last byte.
Clock::duration FreshGet(int port) {
  httplib::Client fresh("127.0.0.1", port);
  fresh.set_connection_timeout(5s);
  fresh.set_read_timeout(5s);
  const auto start = Clock::now();
  const auto answer = fresh.Get(kVersion);
  const auto took = Clock::now() - start;
  if (!answer || answer->status != 200) return Clock::duration::max();
  return took;
}

std::string Milliseconds(Clock::duration d) {
  return std::to_string(std::chrono::duration<double, std::milli>(d).count()) + " ms";
}

TEST_F(ServerTest, FiveHundredIdleConnectionsDoNotDelayAFreshRequest) {
  Start();
  const OpenConnections idle(server->port(), 500);
  ASSERT_EQ(idle.size(), 500u);
  std::this_thread::sleep_for(200ms);  // every one of them accepted by now

  Clock::duration worst{};
  for (int i = 0; i < 10; ++i) worst = std::max(worst, FreshGet(server->port()));
  std::cout << "fresh GET with 500 idle connections: worst of 10 " << Milliseconds(worst) << "\n";
  EXPECT_LT(worst, kAnswerLimit);
}

TEST_F(ServerTest, FiftyTricklingClientsDoNotDelayAFreshRequest) {
  Start();
  const OpenConnections tricklers(server->port(), 50);
  ASSERT_EQ(tricklers.size(), 50u);
  ASSERT_TRUE(tricklers.SendAll(std::string("GET ") + kVersion + " HTTP/1.1\r\n"));

  // A header line every 3 s from each, while fresh clients ask across two of those steps.
  Clock::duration worst{};
  int asked = 0;
  const auto start = Clock::now();
  auto nextLine = start + 3s;
  for (int line = 0; line < 2;) {
    if (Clock::now() >= nextLine) {
      ASSERT_TRUE(tricklers.SendAll("X-Trickle-" + std::to_string(line) + ": slowly\r\n"));
      nextLine += 3s;
      ++line;
      continue;
    }
    worst = std::max(worst, FreshGet(server->port()));
    ++asked;
    std::this_thread::sleep_for(250ms);
  }
  std::cout << "fresh GET with 50 tricklers: worst of " << asked << " " << Milliseconds(worst)
            << "\n";
  EXPECT_LT(worst, kAnswerLimit);

  // The tricklers were real requests all along: finished, each is answered.
  ASSERT_TRUE(tricklers.SendAll("Host: 127.0.0.1\r\n\r\n"));
  for (const std::string& answer : tricklers.Answers(5s)) {
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
  }
}

}  // namespace
