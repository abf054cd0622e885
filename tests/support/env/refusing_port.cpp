#include "tests/support/env/refusing_port.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace testing_support {
namespace {

int BindWithoutListening() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;  // the system picks a free one
  socklen_t size = sizeof address;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    std::fprintf(stderr, "refusing port: cannot bind a loopback port: %s\n", std::strerror(errno));
    std::exit(2);
  }
  return ntohs(address.sin_port);  // the socket stays open until the program ends
}

}  // namespace

int RefusingLoopbackPort() {
  // Bound once and held for the whole program: a port given back could be taken by a
  // listener of another program and would then accept.
  static const int port = BindWithoutListening();
  return port;
}

std::string OfflineProbeHost() { return "127.0.0.1:" + std::to_string(RefusingLoopbackPort()); }

}  // namespace testing_support
