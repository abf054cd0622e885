#pragma once
// The text of the failed-event file: {"failed_event": [{"name", "time", "data"}, ...]},
// written indented. Reading never throws, whatever the text, and one damaged entry costs
// only itself: the entries around it are still read.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/telemetry/lumo_event_log.hpp"

namespace Lumora::Util {

// An entry of the array that is JSON but not an event, kept as its JSON text.
struct UnreadableFailedEvent {
  std::size_t index = 0;  // its place in the stored array
  std::string reason;
  std::string text;
};

struct FailedEventFileContent {
  std::vector<LumoEventLog> events;               // the readable entries, in stored order
  std::vector<UnreadableFailedEvent> unreadable;  // entries that are not events
  std::string error;  // why nothing at all could be read; empty when the text is the file

  [[nodiscard]] bool ok() const { return error.empty(); }
};

// Blank text (nothing but white space) reads as no events.
[[nodiscard]] FailedEventFileContent ParseFailedEventFile(std::string_view text);

// One event as the file holds it: its indented object at its depth in the array, without
// the separator that follows it.
[[nodiscard]] std::string FailedEventEntryText(const LumoEventLog& event);

// The whole file from entries made by FailedEventEntryText (or by
// UnreadableFailedEventEntriesText), in order; the same bytes as FailedEventFileText.
template <typename EntryTexts>
[[nodiscard]] std::string FailedEventFileTextOfEntries(const EntryTexts& entries) {
  static constexpr std::string_view kOpen = "{\n  \"failed_event\": [";
  static constexpr std::string_view kClose = "]\n}";
  std::size_t size = kOpen.size() + kClose.size() + 3;
  for (const std::string& entry : entries) size += entry.size() + 2;
  std::string text;
  text.reserve(size);
  text += kOpen;
  bool first = true;
  for (const std::string& entry : entries) {
    text += first ? "\n" : ",\n";
    text += entry;
    first = false;
  }
  if (!first) text += "\n  ";
  text += kClose;
  return text;
}

[[nodiscard]] std::string FailedEventFileText(const std::vector<LumoEventLog>& events);

// A file of the same layout holding only the unreadable entries as they were stored, so
// that they can be looked at (or mended) by hand.
[[nodiscard]] std::string UnreadableFailedEventsText(
    const std::vector<UnreadableFailedEvent>& entries);

}  // namespace Lumora::Util
