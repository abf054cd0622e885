/*
 * Turns the body of a post into header facts and a list of events, or an error text. The JSON is
 * parsed in full before anything is picked out, and one bad log entry fails the whole batch, so a
 * caller gets no partial result.
 */
#include "tools/content-server/event_batch.hpp"

#include "engine/json/json_reader.hpp"
#include "tools/content-server/form_fields.hpp"

namespace content_server {
namespace {

using Json = nlohmann::ordered_json;

std::optional<Json> ParseObject(std::string_view text) {
  engine::OrderedJsonRead read = engine::ReadOrderedJson(text);
  if (!read || !read.value->is_object()) return std::nullopt;
  return std::move(read.value);
}

}  // namespace

engine::Outcome<EventBatch> ParseEventBatch(std::string_view body) {
  using Answer = engine::Outcome<EventBatch>;
  static constexpr std::string_view kPrefix = "data=";
  if (!body.starts_with(kPrefix)) return Answer::Failed("the body does not start with \"data=\"");
  const std::string_view payload = body.substr(kPrefix.size());
  // The payload is tried as sent first, because decoding would change plain JSON: "a+b" would
  // become "a b".
  auto object = ParseObject(payload);
  if (!object) object = ParseObject(PercentDecoded(payload));
  if (!object) return Answer::Failed("\"data\" is not a JSON object");
  const auto log = object->find("log");
  if (log == object->end() || !log->is_array())
    return Answer::Failed("\"log\" is missing or not an array");
  EventBatch batch;
  batch.header = Json::object();
  // Walking kHeaderFields rather than the object fixes the order and drops members that are not
  // header facts.
  for (std::string_view field : kHeaderFields) {
    if (auto it = object->find(std::string(field)); it != object->end()) {
      batch.header[std::string(field)] = *it;
    }
  }
  for (std::size_t i = 0; i < log->size(); ++i) {
    const Json& entry = (*log)[i];
    // A non-object entry gets end() here, as find() by key is meant for objects.
    const auto name = entry.is_object() ? entry.find("event") : entry.end();
    if (!entry.is_object() || name == entry.end() || !name->is_string())
      return Answer::Failed("log entry " + std::to_string(i) + " has no \"event\" name");
    LoggedEvent event;
    event.name = name->get<std::string>();
    event.fields = Json::object();
    for (const auto& [key, value] : entry.items()) {
      if (key == "event") continue;
      if (key == "time") {
        // A time that is not a string is kept as its JSON text, so 12 becomes "12".
        event.time = value.is_string() ? value.get<std::string>() : value.dump();
        continue;
      }
      event.fields[key] = value;
    }
    batch.events.push_back(std::move(event));
  }
  return {std::move(batch), {}};
}

}  // namespace content_server
