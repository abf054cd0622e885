#pragma once
// One event-log post: the form body "data=" followed by a JSON object of device and app
// facts with a "log" array of events, each {"event": name, "time": ..., own fields...}.
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Nothing when the body is not such a post; `why` then says what is wrong. The JSON may be
// sent as it is or percent-encoded.
[[nodiscard]] std::optional<EventBatch> ParseEventBatch(std::string_view body, std::string& why);

}  // namespace content_server
