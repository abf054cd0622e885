#pragma once
// The text of the failed-event file: {"failed_event": [{"name", "time", "data"}, ...]},
// written indented. Reading never throws, whatever the text.
#include <string>
#include <string_view>
#include <vector>

#include "game/services/telemetry/lumo_event_log.hpp"

namespace Lumora::Util {

struct FailedEventFileContent {
  std::vector<LumoEventLog> events;
  std::string error;  // why the text could not be read; empty when it was

  [[nodiscard]] bool ok() const { return error.empty(); }
};

// Blank text (nothing but white space) reads as no events.
[[nodiscard]] FailedEventFileContent ParseFailedEventFile(std::string_view text);

[[nodiscard]] std::string FailedEventFileText(const std::vector<LumoEventLog>& events);

}  // namespace Lumora::Util
