#pragma once
// A device without connection, on the loopback alone: the network probe is pointed at a
// loopback port that refuses every connection, so a test that plays "offline" asks no name
// server and sends nothing off the machine.
//
//   options.extra = {"--probe-host", testing_support::OfflineProbeHost()};
#include <string>

namespace testing_support {

// A loopback port that this program holds bound and never listens on, so a connection to
// it is refused at once, for as long as the program runs (also from the game processes the
// program starts).
[[nodiscard]] int RefusingLoopbackPort();

// "127.0.0.1:<RefusingLoopbackPort()>": the probe host of a device without connection.
[[nodiscard]] std::string OfflineProbeHost();

}  // namespace testing_support
