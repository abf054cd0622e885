#pragma once
// How an event's payload is written as JSON and read back: whole numbers and decimals as
// integers, float and double as floating numbers, every other value as its text.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/outcome.hpp"
#include "game/services/platform/event_value.hpp"
#include "game/services/telemetry/lumo_event_log.hpp"

namespace Lumora::Util {

[[nodiscard]] nlohmann::ordered_json EventValueJson(const EventValue& value);
// The payload object, or null when there is none.
[[nodiscard]] nlohmann::ordered_json PayloadJson(const std::optional<AnalyticsParams>& data);

// A payload read back from JSON: an object whose members are strings or numbers, or null
// for none. Anything else answers the reason it is not a payload.
[[nodiscard]] engine::Outcome<std::optional<AnalyticsParams>> PayloadFromJson(
    const nlohmann::ordered_json& json);

// The event as the "log" array of a send carries it: "event", "time", then the payload's
// keys in order. Payload keys that would overwrite "event" or "time" are left out, with a
// warning.
[[nodiscard]] nlohmann::ordered_json WireLogEntry(const LumoEventLog& event);
// The bytes the event takes in the indented "log" array of a request, separator included.
[[nodiscard]] std::size_t WireLogEntrySize(const LumoEventLog& event);

}  // namespace Lumora::Util
