// The server's memory stays small however many clients read a large file slowly or post
// large bodies at once: files are sent from disk in pieces, a body declared over the limit
// is refused before it is read, and the bodies held at once are bounded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/tools/content_server/raw_connection.hpp"
#include "tests/tools/content_server/server_fixture.hpp"
#include "tools/content-server/content_server.hpp"

namespace {

using content_server_test::RawConnection;
using content_server_test::ServerTest;
using namespace std::chrono_literals;

constexpr std::size_t kMiB = 1024 * 1024;
constexpr std::size_t kClients = 40;
constexpr std::size_t kMostServerMiB = 100;

// The most memory the process has had (VmHWM), in MiB; 0 when it cannot be read.
std::size_t PeakMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmHWM:")) return std::stoul(line.substr(6)) / 1024;  // kB
  }
  return 0;
}

// Client i's address: no more from one address than the server keeps from one.
std::string ClientAddress(std::size_t i) {
  return "127.0.0." + std::to_string(2 + i / content_server::kMostConnectionsPerAddress);
}

// The byte at `offset` of the large test file.
char PatternByte(std::size_t offset) {
  return static_cast<char>((offset * 31 + offset / 4096) % 251);
}

// A data folder holding only content/big.bin, 24 MiB of a pattern that shows a misplaced
// piece.
class LargeFileFolder {
 public:
  static constexpr std::size_t kSize = 24 * kMiB;
  LargeFileFolder()
      : root_(std::filesystem::temp_directory_path() /
              ("marulo-content-large-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "content");
    std::string bytes(kSize, '\0');
    for (std::size_t i = 0; i < kSize; ++i) bytes[i] = PatternByte(i);
    std::ofstream(root_ / "content" / "big.bin", std::ios::binary) << bytes;
  }
  ~LargeFileFolder() { std::filesystem::remove_all(root_); }
  LargeFileFolder(const LargeFileFolder&) = delete;
  LargeFileFolder& operator=(const LargeFileFolder&) = delete;

  [[nodiscard]] std::string path() const { return root_.string(); }

 private:
  std::filesystem::path root_;
};

TEST_F(ServerTest, FortySlowReadersOfALargeFileLeaveTheServerSmall) {
  const LargeFileFolder folder;
  Start({"--data", folder.path()});
  std::vector<RawConnection> readers;
  for (std::size_t i = 0; i < kClients; ++i) {
    readers.emplace_back(server->port(), ClientAddress(i), 16 * 1024);
    ASSERT_TRUE(readers.back().connected()) << i;
    ASSERT_TRUE(readers.back().Send("GET /content/big.bin HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
  }
  // Each reader takes its answer's head and then nothing for a while.
  std::vector<std::string> firstBytes;
  for (RawConnection& reader : readers) {
    const std::string head = reader.Receive(5s, "\r\n\r\n", 4096);
    ASSERT_TRUE(head.starts_with("HTTP/1.1 200")) << head;
    EXPECT_NE(head.find("Content-Length: " + std::to_string(LargeFileFolder::kSize)),
              std::string::npos)
        << head;
    EXPECT_NE(head.find("Content-Type: application/octet-stream"), std::string::npos) << head;
    firstBytes.push_back(head.substr(head.find("\r\n\r\n") + 4));
  }
  std::this_thread::sleep_for(1s);
  const std::size_t whileWaiting = PeakMiB(server->pid());

  // Then all read their files to the end at once; each has it whole and in order.
  struct Read {
    std::size_t bytes = 0;
    bool inOrder = true;
  };
  std::vector<Read> reads(readers.size());
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < readers.size(); ++i) {
    threads.emplace_back([&, i] {
      Read& read = reads[i];
      std::string piece = firstBytes[i];
      while (read.bytes < LargeFileFolder::kSize) {
        for (std::size_t k = 0; k < piece.size() && read.inOrder; ++k)
          read.inOrder = piece[k] == PatternByte(read.bytes + k);
        read.bytes += piece.size();
        piece = readers[i].Receive(5s, {}, LargeFileFolder::kSize - read.bytes);
        if (piece.empty()) break;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (std::size_t i = 0; i < reads.size(); ++i) {
    EXPECT_EQ(reads[i].bytes, LargeFileFolder::kSize) << i;
    EXPECT_TRUE(reads[i].inOrder) << i;
  }
  const std::size_t afterAll = PeakMiB(server->pid());
  std::cout << "server peak memory with " << kClients
            << " slow readers of a 24 MiB file: " << whileWaiting << " MiB while they wait, "
            << afterAll << " MiB after all read\n";
  EXPECT_GT(afterAll, 0u);
  EXPECT_LT(afterAll, kMostServerMiB);
}

// The head of an event post declaring `length` bytes.
std::string PostHead(std::size_t length) {
  return "POST /q.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
         "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
         std::to_string(length) + "\r\n\r\n";
}

// An event post of `size` bytes whose one event carries filler.
std::string PostOfSize(std::size_t size) {
  const std::string head = R"(data={"log":[{"event":"big","pad":")";
  const std::string tail = R"("}]})";
  return head + std::string(size - head.size() - tail.size(), 'x') + tail;
}

TEST_F(ServerTest, FortyPostsOverTheLimitAreRefusedBeforeTheirBodiesArrive) {
  Start();
  const std::size_t atStart = PeakMiB(server->pid());
  std::vector<RawConnection> posts;
  for (std::size_t i = 0; i < kClients; ++i) {
    posts.emplace_back(server->port(), ClientAddress(i));
    ASSERT_TRUE(posts.back().Send(PostHead(64 * kMiB))) << i;
  }
  for (RawConnection& post : posts) {
    const std::string answer = post.Receive(2s, "\r\n\r\n");
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 413")) << answer;
  }
  // The clients send their bodies all the same; the server reads none of it.
  const std::string piece(kMiB, 'x');
  for (RawConnection& post : posts) {
    for (int i = 0; i < 16 && post.Send(piece); ++i) {
    }
  }
  const std::size_t peak = PeakMiB(server->pid());
  std::cout << "server peak memory after refusing " << kClients << " posts of 64 MiB: " << peak
            << " MiB (" << atStart << " MiB at start)\n";
  EXPECT_GT(atStart, 0u);
  EXPECT_LT(peak, atStart + 8) << "no body was held";
  EXPECT_TRUE(server->Events().empty());
}

// Forty clients post 8 MiB each and hold back the last byte: the server holds as many of
// them as its bound takes, refuses the others at once with a time to try again, and takes
// the ones it held when they end.
TEST_F(ServerTest, TheBodiesHeldAtOnceAreBounded) {
  Start();
  const std::size_t size = content_server::kLargestRequestBody;
  const std::size_t held = content_server::kMostBodyBytesHeld / size;
  const std::string body = PostOfSize(size);
  std::vector<RawConnection> posts;
  for (std::size_t i = 0; i < kClients; ++i) {
    posts.emplace_back(server->port(), ClientAddress(i));
    ASSERT_TRUE(posts.back().Send(PostHead(size))) << i;
  }
  std::vector<RawConnection*> taken;
  for (RawConnection& post : posts) {
    const std::string answer = post.Receive(500ms, "\r\n\r\n");
    if (answer.empty()) {
      taken.push_back(&post);
      continue;
    }
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 503")) << answer;
    EXPECT_NE(answer.find("Retry-After: 1"), std::string::npos) << answer;
  }
  ASSERT_EQ(taken.size(), held);
  for (RawConnection* post : taken) ASSERT_TRUE(post->Send(body.substr(0, size - 1)));
  std::this_thread::sleep_for(500ms);
  const std::size_t peak = PeakMiB(server->pid());
  std::cout << "server peak memory holding " << held << " of " << kClients
            << " unfinished posts of 8 MiB: " << peak << " MiB\n";
  EXPECT_GT(peak, 0u);
  EXPECT_LT(peak, kMostServerMiB);

  for (RawConnection* post : taken) {
    ASSERT_TRUE(post->Send(body.substr(size - 1)));
    const std::string answer = post->Receive(10s, "events\n");
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
  }
  EXPECT_EQ(server->Events().size(), held);
  EXPECT_EQ(PostEvents(PostOfSize(1024))->status, 200) << "the bound is free again";
}

}  // namespace
