/*
 * Reads the guard's switch from the environment on each call and judges a host purely by its text,
 * so neither answer needs a name lookup.
 */
#include "engine/net/loopback_only.hpp"

#include <arpa/inet.h>
#include <strings.h>

#include <cstdlib>
#include <string>

namespace engine {

bool LoopbackOnlyRun() {
  const char* set = std::getenv("MARULO_LOOPBACK_ONLY");
  return set != nullptr && std::string_view(set) == "1";
}

bool IsLoopbackHost(std::string_view host) {
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  if (host.size() == 9 && strncasecmp(host.data(), "localhost", 9) == 0) return true;
  const std::string text(host);
  in_addr v4{};
  if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  return inet_pton(AF_INET6, text.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

}  // namespace engine
