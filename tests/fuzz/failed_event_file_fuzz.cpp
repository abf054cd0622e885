// Feeds arbitrary bytes to the failed-event file reader: it must answer events or an error
// and never throw, and what it reads must survive being written and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/services/telemetry/failed_event_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto first = Lumora::Util::ParseFailedEventFile(input);
  if (!first.ok()) {
    if (!first.events.empty()) std::abort();
    return 0;
  }
  // The first writing may turn a number too large to keep into its text; from then on the
  // text is a fixed point.
  const std::string written = Lumora::Util::FailedEventFileText(first.events);
  const auto second = Lumora::Util::ParseFailedEventFile(written);
  if (!second.ok() || second.events.size() != first.events.size()) std::abort();
  for (std::size_t i = 0; i < first.events.size(); ++i) {
    if (second.events[i].name != first.events[i].name) std::abort();
    if (second.events[i].time != first.events[i].time) std::abort();
    if (second.events[i].data.has_value() != first.events[i].data.has_value()) std::abort();
  }
  const std::string rewritten = Lumora::Util::FailedEventFileText(second.events);
  if (Lumora::Util::FailedEventFileText(Lumora::Util::ParseFailedEventFile(rewritten).events) !=
      rewritten)
    std::abort();
  return 0;
}
