/*
 * Converts event payloads to JSON and back, and builds the entry that a send carries for an event.
 * An absent payload is null and an empty one is an empty object, and both directions keep that
 * difference. The entry and its size come from one builder, so a change to the entry's content
 * reaches the size as well.
 */
#include "game/services/telemetry/event_log_json.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/log.hpp"
#include "game/services/telemetry/lumo_analytics_manager.hpp"

namespace Lumora::Util {

nlohmann::ordered_json EventValueJson(const EventValue& value) {
  const AnalyticsValue typed = LumoAnalyticsManager::TypedValue(value);
  const auto& stored = typed.stored();
  if (const auto* integer = std::get_if<std::int64_t>(&stored)) return *integer;
  if (const auto* floating = std::get_if<double>(&stored)) {
    if (std::isfinite(*floating)) return *floating;
    // JSON has no such number; its text keeps what was meant.
    return typed.text();
  }
  return std::get<std::string>(stored);
}

nlohmann::ordered_json PayloadJson(const std::optional<AnalyticsParams>& data) {
  if (!data) return nullptr;
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  // A repeated key keeps its first place in the object but takes the last value given.
  for (const auto& [key, value] : *data) object[key] = EventValueJson(value);
  return object;
}

engine::Outcome<std::optional<AnalyticsParams>> PayloadFromJson(
    const nlohmann::ordered_json& json) {
  if (json.is_null()) return {std::optional<AnalyticsParams>(), {}};
  if (!json.is_object()) {
    return engine::Outcome<std::optional<AnalyticsParams>>::Failed(
        "the payload is neither an object nor null");
  }
  AnalyticsParams params;
  params.reserve(json.size());
  for (const auto& [key, value] : json.items()) {
    if (value.is_string()) {
      // The library also counts unsigned numbers as integers, so values above the signed maximum
      // must be caught before the plain integer case: 9223372036854775808 read as int64 would turn
      // negative.
      params.emplace_back(key, value.get<std::string>());
    } else if (value.is_number_unsigned() &&
               value.get<std::uint64_t>() >
                   static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      params.emplace_back(key, value.get<std::uint64_t>());
    } else if (value.is_number_integer()) {
      params.emplace_back(key, value.get<std::int64_t>());
    } else if (value.is_number_float()) {
      params.emplace_back(key, value.get<double>());
    } else {
      // One boolean, null, array or object member fails the whole payload; the members read so far
      // are not answered.
      return engine::Outcome<std::optional<AnalyticsParams>>::Failed("the payload member \"" + key +
                                                                     "\" is " + value.type_name() +
                                                                     ", not a string or a number");
    }
  }
  return {std::optional<AnalyticsParams>(std::move(params)), {}};
}

namespace {

// The warn switch lets the size be measured without logging the reserved-key warning a second
// time.
nlohmann::ordered_json LogEntry(const LumoEventLog& event, bool warn) {
  nlohmann::ordered_json entry = nlohmann::ordered_json::object();
  entry["event"] = event.name;
  entry["time"] = event.time;
  if (!event.data) return entry;
  for (const auto& [key, value] : *event.data) {
    if (key == "event" || key == "time") {
      if (warn)
        engine::Log::Warning("LumoLogSender: the event \"" + event.name +
                             "\" uses the reserved payload key \"" + key + "\"; it is left out");
      continue;
    }
    entry[key] = EventValueJson(value);
  }
  return entry;
}

}  // namespace

nlohmann::ordered_json WireLogEntry(const LumoEventLog& event) { return LogEntry(event, true); }

}  // namespace Lumora::Util

namespace Lumora::Util {

// Invalid UTF-8 is measured with replacement characters, where the library's default handling
// would throw.
std::size_t WireLogEntrySize(const LumoEventLog& event) {
  // The entry sits two levels deep in the request: four more spaces on each of its lines.
  const std::string text =
      LogEntry(event, false).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  // An entry with just a name and a time prints on four lines, which adds 16 bytes of indentation,
  // and the last 2 bytes are the comma and line break between entries.
  return text.size() + 4 * lines + 2;
}

}  // namespace Lumora::Util
