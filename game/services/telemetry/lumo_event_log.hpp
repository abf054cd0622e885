#pragma once
// One event of the game's event log: its name, the local time it was made at, and an
// optional payload of keyed values.
#include <optional>
#include <string>

#include "game/services/platform/event_value.hpp"

namespace Lumora::Util {

struct LumoEventLog {
  std::string name;
  // Local time of creation, "yyyy-MM-dd HH:mm:ss" (24-hour clock).
  std::string time;
  std::optional<AnalyticsParams> data;

  // Stamps the event with the device's local time now.
  LumoEventLog(std::string name, std::optional<AnalyticsParams> data);
  // An event read back from storage keeps the time it was made at.
  LumoEventLog(std::string name, std::string time, std::optional<AnalyticsParams> data);
};

// The local time now in the event log's time pattern.
[[nodiscard]] std::string EventLogTimeNow();

}  // namespace Lumora::Util
