#include "tools/content-server/event_batch.hpp"

namespace content_server {
namespace {

using Json = nlohmann::ordered_json;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
               HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::optional<Json> ParseObject(std::string_view text) {
  Json parsed = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

}  // namespace

std::optional<EventBatch> ParseEventBatch(std::string_view body, std::string& why) {
  static constexpr std::string_view kPrefix = "data=";
  if (!body.starts_with(kPrefix)) {
    why = "the body does not start with \"data=\"";
    return std::nullopt;
  }
  const std::string_view payload = body.substr(kPrefix.size());
  auto object = ParseObject(payload);
  if (!object) object = ParseObject(PercentDecoded(payload));
  if (!object) {
    why = "\"data\" is not a JSON object";
    return std::nullopt;
  }
  const auto log = object->find("log");
  if (log == object->end() || !log->is_array()) {
    why = "\"log\" is missing or not an array";
    return std::nullopt;
  }
  EventBatch batch;
  batch.header = Json::object();
  for (std::string_view field : kHeaderFields) {
    if (auto it = object->find(std::string(field)); it != object->end()) {
      batch.header[std::string(field)] = *it;
    }
  }
  for (std::size_t i = 0; i < log->size(); ++i) {
    const Json& entry = (*log)[i];
    const auto name = entry.is_object() ? entry.find("event") : entry.end();
    if (!entry.is_object() || name == entry.end() || !name->is_string()) {
      why = "log entry " + std::to_string(i) + " has no \"event\" name";
      return std::nullopt;
    }
    LoggedEvent event;
    event.name = name->get<std::string>();
    event.fields = Json::object();
    for (const auto& [key, value] : entry.items()) {
      if (key == "event") continue;
      if (key == "time") {
        event.time = value.is_string() ? value.get<std::string>() : value.dump();
        continue;
      }
      event.fields[key] = value;
    }
    batch.events.push_back(std::move(event));
  }
  return batch;
}

}  // namespace content_server
