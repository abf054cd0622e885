#include "game/services/telemetry/failed_event_file.hpp"

#include <nlohmann/json.hpp>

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

}  // namespace

FailedEventFileContent ParseFailedEventFile(std::string_view text) {
  if (IsBlank(text)) return {};
  const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return Failure("the text is not JSON");
  if (!root.is_object()) return Failure("the text is not a JSON object");
  const auto list = root.find("failed_event");
  if (list == root.end() || !list->is_array()) {
    return Failure("there is no \"failed_event\" array");
  }
  FailedEventFileContent content;
  content.events.reserve(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& entry = (*list)[i];
    const std::string where = "event " + std::to_string(i) + ": ";
    if (!entry.is_object()) return Failure(where + "not an object");
    const auto name = entry.find("name");
    const auto time = entry.find("time");
    if (name == entry.end() || !name->is_string()) return Failure(where + "no \"name\" text");
    if (time == entry.end() || !time->is_string()) return Failure(where + "no \"time\" text");
    std::string error;
    const auto data = entry.find("data");
    auto payload =
        data == entry.end()
            ? std::optional<std::optional<AnalyticsParams>>(std::optional<AnalyticsParams>())
            : PayloadFromJson(*data, error);
    if (!payload) return Failure(where + error);
    content.events.emplace_back(name->get<std::string>(), time->get<std::string>(),
                                std::move(*payload));
  }
  return content;
}

std::string FailedEventFileText(const std::vector<LumoEventLog>& events) {
  Json list = Json::array();
  for (const LumoEventLog& event : events) {
    Json entry = Json::object();
    entry["name"] = event.name;
    entry["time"] = event.time;
    entry["data"] = PayloadJson(event.data);
    list.push_back(std::move(entry));
  }
  Json root = Json::object();
  root["failed_event"] = std::move(list);
  return root.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Lumora::Util
