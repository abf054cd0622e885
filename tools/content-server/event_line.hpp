#pragma once
// One line of `content-server events`: the header facts of the post, "event", "time",
// then the event's own fields. An own field whose name is a header fact (or "event",
// "time" or "event_fields") is printed under "event_fields" instead, so no event can
// change what a line says about the device and the app that sent it.
#include <nlohmann/json.hpp>
#include <string_view>

namespace content_server {

inline constexpr std::string_view kClashingFieldsKey = "event_fields";

// `header` holds the header facts present (an object), `time` may be null, `fields` is
// the event's own members (anything but an object adds none).
[[nodiscard]] nlohmann::ordered_json EventLine(const nlohmann::ordered_json& header,
                                               const nlohmann::ordered_json& name,
                                               const nlohmann::ordered_json& time,
                                               const nlohmann::ordered_json& fields);

}  // namespace content_server
