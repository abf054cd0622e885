/*
 * Builds one output object by adding header facts, then the event's name and time, then its own
 * fields. The ordered JSON type keeps that order in print.
 */
#include "tools/content-server/event_line.hpp"

#include <algorithm>

#include "tools/content-server/event_batch.hpp"

namespace content_server {
namespace {

using Json = nlohmann::ordered_json;

bool IsReservedName(std::string_view key) {
  return key == "event" || key == "time" || key == kClashingFieldsKey ||
         std::find(kHeaderFields.begin(), kHeaderFields.end(), key) != kHeaderFields.end();
}

}  // namespace

Json EventLine(const Json& header, const Json& name, const Json& time, const Json& fields) {
  Json line = Json::object();
  if (header.is_object()) {
    for (std::string_view field : kHeaderFields) {
      const auto it = header.find(std::string(field));
      if (it != header.end() && !it->is_null()) line[std::string(field)] = *it;
    }
  }
  line["event"] = name;
  if (!time.is_null()) line["time"] = time;
  if (!fields.is_object()) return line;
  Json clashing = Json::object();
  for (const auto& [key, value] : fields.items()) {
    // The name is reserved even when the post lacked that fact: an own "os" goes to
    // event_fields.os though the line has no "os".
    if (IsReservedName(key)) {
      clashing[key] = value;
    } else {
      line[key] = value;
    }
  }
  // Added last, and left out when nothing clashed.
  if (!clashing.empty()) line[std::string(kClashingFieldsKey)] = std::move(clashing);
  return line;
}

}  // namespace content_server
