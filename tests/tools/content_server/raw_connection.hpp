#pragma once
// A plain TCP connection to the server, for tests that need what an HTTP client hides: a
// request sent in parts, a client that stops reading, or many clients on different
// addresses. Every address of 127.0.0.0/8 is this machine, so `from` (e.g. "127.0.0.3")
// makes the connection come from another client address without leaving the loopback.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace content_server_test {

class RawConnection {
 public:
  // `receiveBuffer` > 0 sets the socket's receive buffer first, so that a client that does
  // not read takes little of what the server sends.
  explicit RawConnection(int port, const std::string& from = "127.0.0.1", int receiveBuffer = 0) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    if (receiveBuffer > 0)
      ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
    sockaddr_in source{};
    source.sin_family = AF_INET;
    ::inet_pton(AF_INET, from.c_str(), &source.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    // A send that cannot go on for this long fails instead of hanging the test.
    timeval sendLimit{10, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &sendLimit, sizeof(sendLimit));
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&source), sizeof(source)) != 0 ||
        ::connect(fd_, reinterpret_cast<const sockaddr*>(&server), sizeof(server)) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~RawConnection() {
    if (fd_ >= 0) ::close(fd_);
  }
  RawConnection(RawConnection&& other) noexcept : fd_(other.fd_), closed_(other.closed_) {
    other.fd_ = -1;
  }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;
  RawConnection& operator=(RawConnection&&) = delete;

  [[nodiscard]] bool connected() const { return fd_ >= 0; }
  // The server closed (or reset) the connection, as a Receive saw.
  [[nodiscard]] bool closed() const { return closed_; }

  // All of `text` sent; false when the connection is gone.
  bool Send(std::string_view text) const {
    while (!text.empty()) {
      const ssize_t n = ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }

  // What arrives within `limit`: until `end` has arrived, `most` bytes have, or the server
  // closes the connection (closed() then tells).
  std::string Receive(std::chrono::milliseconds limit, std::string_view end = {},
                      std::size_t most = std::size_t{1} << 20) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    char buffer[64 * 1024];
    while (text.size() < most && (end.empty() || text.find(end) == std::string::npos)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
      if (left <= 0) break;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left)) <= 0) break;
      const ssize_t n = ::recv(fd_, buffer, std::min(sizeof(buffer), most - text.size()), 0);
      if (n <= 0) {
        closed_ = true;
        break;
      }
      text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
  }

 private:
  int fd_ = -1;
  bool closed_ = false;
};

}  // namespace content_server_test
