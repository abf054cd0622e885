#pragma once
// The guard that keeps test runs on this machine. With $MARULO_LOOPBACK_ONLY=1 (set by every
// test program, and inherited by the game processes it starts) the network probe and the
// HTTP client refuse any host that is not this machine before a name is looked up or a
// byte is sent, with an error line naming the host: a test that would ask a name server or
// reach the internet fails at once and says why.
#include <string_view>

namespace engine {

// Whether this process runs under the guard.
[[nodiscard]] bool LoopbackOnlyRun();

// Whether a host is this machine without asking anyone: "localhost" or a loopback address
// (127.0.0.0/8, ::1; an IPv6 address with or without its brackets).
[[nodiscard]] bool IsLoopbackHost(std::string_view host);

}  // namespace engine
