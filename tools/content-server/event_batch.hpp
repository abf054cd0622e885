#pragma once
// One event-log post: the form body "data=" followed by a JSON object of device and app
// facts with a "log" array of events, each {"event": name, "time": ..., own fields...}.
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/outcome.hpp"

namespace content_server {

// The header facts, in the order the game writes them.
inline constexpr std::array<std::string_view, 11> kHeaderFields{
    "cms_id", "lang",   "country", "timezone", "os",     "os_ver",
    "id",     "device", "app_ver", "app_id",   "variant"};

struct LoggedEvent {
  std::string name;
  std::optional<std::string> time;
  nlohmann::ordered_json fields;  // the event's own members, in order (an object)
};

struct EventBatch {
  nlohmann::ordered_json header;  // the header facts present, in the order above
  std::vector<LoggedEvent> events;
};

// The batch the body posts, or what is wrong when it is not such a post. The JSON may be
// sent as it is or percent-encoded.
[[nodiscard]] engine::Outcome<EventBatch> ParseEventBatch(std::string_view body);

}  // namespace content_server
