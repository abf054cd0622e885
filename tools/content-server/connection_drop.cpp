/*
 * Finds a connection by looking through the process's open descriptors for a socket with the given
 * local and remote ports, then shuts that socket down.
 */
#include "tools/content-server/connection_drop.hpp"

#include <netinet/in.h>
#include <sys/socket.h>

#include <charconv>
#include <cstring>
#include <filesystem>
#include <string>

namespace content_server {
namespace {

int PortOf(const sockaddr_storage& address) {
  if (address.ss_family == AF_INET) {
    // Copied out rather than cast, so the bytes are not read through a pointer to an unrelated
    // type.
    sockaddr_in in{};
    static_assert(sizeof(in) <= sizeof(address));
    std::memcpy(&in, &address, sizeof(in));
    return ntohs(in.sin_port);
  }
  if (address.ss_family == AF_INET6) {
    sockaddr_in6 in6{};
    std::memcpy(&in6, &address, sizeof(in6));
    return ntohs(in6.sin6_port);
  }
  return -1;
}

template <typename GetName>
int PortFrom(int fd, GetName getName) {
  sockaddr_storage address{};
  socklen_t length = sizeof(address);
  // Fails for files, pipes and sockets without a peer, so the search passes them over.
  if (getName(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return -1;
  return PortOf(address);
}

}  // namespace

bool DropConnection(int localPort, int remotePort) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    const std::string name = entry.path().filename().string();
    int fd = -1;
    if (std::from_chars(name.data(), name.data() + name.size(), fd).ec != std::errc()) continue;
    if (PortFrom(fd, ::getsockname) != localPort || PortFrom(fd, ::getpeername) != remotePort) {
      continue;
    }
    // Shutting down instead of closing leaves the descriptor to its owner, so its number is not
    // reused too early.
    return ::shutdown(fd, SHUT_RDWR) == 0;
  }
  return false;
}

}  // namespace content_server
