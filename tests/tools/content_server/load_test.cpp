// Clients that hold connections open without finishing a request, idle or sending their
// headers a line at a time, do not keep the server from answering anyone else; and a
// client, or many, holding more connections than the server keeps are refused at once.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/tools/content_server/raw_connection.hpp"
#include "tests/tools/content_server/server_fixture.hpp"
#include "tools/content-server/content_server.hpp"

namespace {

using content_server::kMostConnections;
using content_server::kMostConnectionsPerAddress;
using content_server_test::RawConnection;
using content_server_test::ServerTest;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* kVersion = "/version/marulo_pizza_google_phone";
constexpr auto kAnswerLimit = 100ms;

// Connections a test holds open, `perAddress` from each of the client addresses 127.0.0.2,
// 127.0.0.3, ... in turn; the fresh requests of a test come from 127.0.0.1.
class OpenConnections {
 public:
  OpenConnections(int port, int count, int perAddress, int firstAddress = 2) {
    for (int i = 0; i < count; ++i) {
      const std::string from = "127.0.0." + std::to_string(firstAddress + i / perAddress);
      RawConnection connection(port, from);
      if (!connection.connected()) {
        ADD_FAILURE() << "connection " << i << " from " << from << " could not be opened";
        return;
      }
      connections_.push_back(std::move(connection));
    }
  }

  // Sends `text` on every connection; false when one of them is gone.
  bool SendAll(const std::string& text) const {
    bool all = true;
    for (const RawConnection& c : connections_) all = c.Send(text) && all;
    return all;
  }

  // The first bytes each connection received, waiting up to `limit` for each.
  [[nodiscard]] std::vector<std::string> Answers(std::chrono::milliseconds limit) {
    std::vector<std::string> answers;
    for (RawConnection& c : connections_) answers.push_back(c.Receive(limit, "\r\n", 64));
    return answers;
  }

  // How many of them the server has closed, each given up to `limit` to show it.
  [[nodiscard]] std::size_t Closed(std::chrono::milliseconds limit) {
    std::size_t closed = 0;
    for (RawConnection& c : connections_) {
      (void)c.Receive(limit);  // nothing is expected but the end
      closed += c.closed() ? 1 : 0;
    }
    return closed;
  }

  [[nodiscard]] std::size_t size() const { return connections_.size(); }

 private:
  std::vector<RawConnection> connections_;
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

// Three addresses' worth of idle connections, three quarters of all the server keeps.
constexpr int kHeld = 3 * static_cast<int>(kMostConnectionsPerAddress);
static_assert(kHeld < static_cast<int>(kMostConnections));

TEST_F(ServerTest, IdleConnectionsOnOtherAddressesDoNotDelayAFreshRequest) {
  Start();
  const OpenConnections idle(server->port(), kHeld, kMostConnectionsPerAddress);
  ASSERT_EQ(idle.size(), static_cast<std::size_t>(kHeld));
  std::this_thread::sleep_for(200ms);  // every one of them accepted by now

  Clock::duration worst{};
  for (int i = 0; i < 10; ++i) worst = std::max(worst, FreshGet(server->port()));
  std::cout << "fresh GET with " << kHeld << " idle connections: worst of 10 "
            << Milliseconds(worst) << "\n";
  EXPECT_LT(worst, kAnswerLimit);
}

TEST_F(ServerTest, TricklingClientsDoNotDelayAFreshRequest) {
  Start();
  OpenConnections tricklers(server->port(), kHeld, kMostConnectionsPerAddress);
  ASSERT_EQ(tricklers.size(), static_cast<std::size_t>(kHeld));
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
  std::cout << "fresh GET with " << kHeld << " tricklers: worst of " << asked << " "
            << Milliseconds(worst) << "\n";
  EXPECT_LT(worst, kAnswerLimit);

  // The tricklers were real requests all along: finished, each is answered.
  ASSERT_TRUE(tricklers.SendAll("Host: 127.0.0.1\r\n\r\n"));
  for (const std::string& answer : tricklers.Answers(5s)) {
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
  }
}

// One address holding all it may: a connection past its limit is closed as soon as it is
// made, and other addresses are still answered. Every address together holding all the
// server keeps: a new connection waits, unanswered, and is answered as soon as a place is
// given back (at the latest when the idle ones time out).
TEST_F(ServerTest, ConnectionsPastTheLimitsAreClosedOrWaitForAPlace) {
  Start();
  const int perAddress = static_cast<int>(kMostConnectionsPerAddress);
  auto greedy = std::make_unique<OpenConnections>(server->port(), perAddress, perAddress);
  ASSERT_EQ(greedy->size(), kMostConnectionsPerAddress);
  std::this_thread::sleep_for(200ms);
  OpenConnections oneMore(server->port(), 1, 1, 2);
  EXPECT_EQ(oneMore.Closed(1s), 1u) << "the address's connection past its limit stays open";
  EXPECT_LT(FreshGet(server->port()), kAnswerLimit) << "another address is still answered";

  const int rest = static_cast<int>(kMostConnections) - perAddress;
  const OpenConnections others(server->port(), rest, perAddress, 3);
  ASSERT_EQ(others.size(), static_cast<std::size_t>(rest));
  std::this_thread::sleep_for(200ms);
  RawConnection waiting(server->port(), "127.0.0.200");
  ASSERT_TRUE(
      waiting.Send(std::string("GET ") + kVersion + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
  EXPECT_EQ(waiting.Receive(500ms), "");
  EXPECT_FALSE(waiting.closed());

  greedy.reset();
  const std::string answer = waiting.Receive(2s, "\r\n");
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
}

}  // namespace
