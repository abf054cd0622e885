// Feeds arbitrary bytes to the content server as the body of an event post: the reader
// must take the post whole or refuse it with a reason, never throw, and each taken event
// must print with its post's header facts, whatever its own fields are named.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/json/json_reader.hpp"
#include "tools/content-server/event_batch.hpp"
#include "tools/content-server/event_line.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  using namespace content_server;
  const auto parsed = ParseEventBatch(body);
  if (parsed.value.has_value() == !parsed.error.empty()) std::abort();
  const auto& batch = parsed.value;
  if (!batch) return 0;
  if (!batch->header.is_object()) std::abort();
  for (const auto& [key, value] : batch->header.items()) {
    if (std::find(kHeaderFields.begin(), kHeaderFields.end(), key) == kHeaderFields.end()) {
      std::abort();
    }
  }
  for (const LoggedEvent& event : batch->events) {
    if (!event.fields.is_object() || event.fields.contains("event")) std::abort();
    // As the store keeps it (the fields as JSON text) and as the events command prints it.
    const engine::OrderedJsonRead stored = engine::ReadOrderedJson(event.fields.dump());
    if (!stored || *stored.value != event.fields) std::abort();
    const nlohmann::ordered_json time =
        event.time ? nlohmann::ordered_json(*event.time) : nlohmann::ordered_json();
    const nlohmann::ordered_json line = EventLine(batch->header, event.name, time, *stored.value);
    for (const auto& [key, value] : batch->header.items()) {
      if (!value.is_null() && line.at(key) != value) std::abort();
    }
    if (line.at("event") != event.name) std::abort();
    if (!engine::ReadOrderedJson(line.dump())) std::abort();
  }
  return 0;
}
