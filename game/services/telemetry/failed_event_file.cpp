/*
 * Converts between the failed-event file's text and events. Reading checks the outer shape first
 * and gives up with an error if that is wrong, then judges the array entries one by one, so each
 * ends up either as an event or as kept text with a reason. Writing goes the other way: every
 * entry is laid out by the same indenting helper, whether it is a fresh event or an unreadable
 * one, and the header's template joins the pieces. That shared layout is what lets single entries
 * be cached as text and assembled later.
 */
#include "game/services/telemetry/failed_event_file.hpp"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/json/json_reader.hpp"
#include "game/services/telemetry/event_log_json.hpp"

namespace Lumora::Util {
namespace {

using Json = nlohmann::ordered_json;

FailedEventFileContent Failure(std::string error) {
  FailedEventFileContent content;
  content.error = std::move(error);
  return content;
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The entry's event, or nullopt with `why` filled.
std::optional<LumoEventLog> EventOf(const Json& entry, std::string& why) {
  if (!entry.is_object()) {
    why = "not an object";
    return std::nullopt;
  }
  const auto name = entry.find("name");
  const auto time = entry.find("time");
  if (name == entry.end() || !name->is_string()) {
    why = "no \"name\" text";
    return std::nullopt;
  }
  if (time == entry.end() || !time->is_string()) {
    why = "no \"time\" text";
    return std::nullopt;
  }
  const auto data = entry.find("data");
  std::optional<AnalyticsParams> payload;
  // A missing "data" is accepted and leaves the payload empty, while a "data" that cannot be
  // converted rejects the whole entry with the converter's reason.
  if (data != entry.end()) {
    auto read = PayloadFromJson(*data);
    if (!read) {
      why = std::move(read.error);
      return std::nullopt;
    }
    payload = std::move(*read.value);
  }
  return LumoEventLog(name->get<std::string>(), time->get<std::string>(), std::move(payload));
}

// A value dumped indented and moved four spaces in, as an element of the file's array.
std::string ArrayElementText(const Json& value) {
  // The replace handler substitutes invalid UTF-8 in strings, where the default one would throw.
  const std::string dumped = value.dump(2, ' ', false, Json::error_handler_t::replace);
  std::string text = "    ";
  text.reserve(dumped.size() + dumped.size() / 8 + 4);
  for (const char c : dumped) {
    text += c;
    // Line breaks inside strings are dumped as the escape \n, so only layout breaks are met here
    // and no value is altered. A member line that dump indents by 2 ends up at 6 spaces.
    if (c == '\n') text += "    ";
  }
  return text;
}

}  // namespace

FailedEventFileContent ParseFailedEventFile(std::string_view text) {
  // The default result has an empty error, so blank text counts as ok() with no events.
  if (IsBlank(text)) return {};
  const engine::OrderedJsonRead read = engine::ReadOrderedJson(text);
  if (!read) return Failure("the text is not JSON: " + read.error);
  const Json& root = *read.value;
  if (!root.is_object()) return Failure("the text is not a JSON object");
  const auto list = root.find("failed_event");
  if (list == root.end() || !list->is_array()) {
    return Failure("there is no \"failed_event\" array");
  }
  FailedEventFileContent content;
  content.events.reserve(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& entry = (*list)[i];
    std::string why;
    if (auto event = EventOf(entry, why)) {
      content.events.push_back(std::move(*event));
    } else {
      // The index counts all entries, not just the bad ones: for [event, 5, event] the two events
      // are read and the 5 is reported as "event 1: not an object". The store relies on it to put
      // kept entries back in their places.
      content.unreadable.push_back(
          {i, "event " + std::to_string(i) + ": " + why, ArrayElementText(entry)});
    }
  }
  return content;
}

std::string FailedEventEntryText(const LumoEventLog& event) {
  Json entry = Json::object();
  entry["name"] = event.name;
  entry["time"] = event.time;
  entry["data"] = PayloadJson(event.data);
  return ArrayElementText(entry);
}

std::string FailedEventFileText(const std::vector<LumoEventLog>& events) {
  std::vector<std::string> entries;
  entries.reserve(events.size());
  for (const LumoEventLog& event : events) entries.push_back(FailedEventEntryText(event));
  return FailedEventFileTextOfEntries(entries);
}

std::string UnreadableFailedEventsText(const std::vector<UnreadableFailedEvent>& entries) {
  std::vector<std::string> texts;
  texts.reserve(entries.size());
  for (const UnreadableFailedEvent& entry : entries) texts.push_back(entry.text);
  return FailedEventFileTextOfEntries(texts);
}

}  // namespace Lumora::Util
