#include "game/services/telemetry/failed_event_store.hpp"

#include <algorithm>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/prefs/durable_file.hpp"
#include "game/services/telemetry/event_log_json.hpp"
#include "game/services/telemetry/failed_event_file.hpp"

namespace Lumora::Util {
namespace {

using engine::Log;

}  // namespace

FailedEventStore& FailedEventStore::Instance() {
  static FailedEventStore store;
  return store;
}

void FailedEventStore::Load(const std::filesystem::path& file) {
  file_ = file;
  loaded_ = true;
  entries_.clear();
  const engine::FileRead read = engine::ReadWholeFile(file);
  if (read.status == engine::FileRead::Status::Missing) return;
  FailedEventFileContent content = read.status == engine::FileRead::Status::Read
                                       ? ParseFailedEventFile(read.bytes)
                                       : FailedEventFileContent{{}, read.error};
  if (!content.ok()) {
    // Set aside rather than overwritten: what it holds may still be recovered by hand.
    std::string error;
    const auto aside = engine::MoveFileAside(file, "unreadable", error);
    if (aside) {
      Log::Error("LumoLogSender: " + file.string() + " cannot be read (" + content.error +
                 "); set aside as " + aside->string());
    } else {
      Log::Error("LumoLogSender: " + file.string() + " cannot be read (" + content.error +
                 ") nor set aside: " + error);
    }
    return;
  }
  entries_.reserve(content.events.size());
  for (LumoEventLog& event : content.events) entries_.push_back({std::move(event), 0});
}

void FailedEventStore::Save() {
  std::error_code ec;
  if (entries_.empty()) {
    std::filesystem::remove(file_, ec);
    if (ec) Log::Error("LumoLogSender: cannot remove " + file_.string() + ": " + ec.message());
    return;
  }
  std::string error;
  if (!engine::WriteFileDurably(file_, FailedEventFileText(Stored()), error))
    Log::Error("LumoLogSender: cannot write " + file_.string() + ": " + error);
}

std::uint64_t FailedEventStore::Add(const std::filesystem::path& file,
                                    std::vector<LumoEventLog> newEvents) {
  Open(file);
  const std::uint64_t id = nextBatch_++;
  if (newEvents.empty()) return id;
  std::vector<Entry> entries;
  entries.reserve(newEvents.size() + entries_.size());
  for (LumoEventLog& event : newEvents) entries.push_back({std::move(event), id});
  for (Entry& entry : entries_) entries.push_back(std::move(entry));
  entries_ = std::move(entries);
  Save();
  return id;
}

std::vector<LumoEventLog> FailedEventStore::Take(std::uint64_t batchId, std::size_t storedBudget) {
  std::vector<LumoEventLog> own;
  std::vector<LumoEventLog> taken;
  // No event takes less than this, so a budget left smaller than it is spent.
  constexpr std::size_t kSmallestEntry = 48;
  std::size_t storedBytes = 0;
  for (Entry& entry : entries_) {
    if (entry.carriedBy == batchId) {
      own.push_back(entry.event);
    } else if (entry.carriedBy == 0 && storedBudget - storedBytes >= kSmallestEntry) {
      const std::size_t bytes = WireLogEntrySize(entry.event);
      if (storedBytes + bytes <= storedBudget) {
        entry.carriedBy = batchId;
        storedBytes += bytes;
        taken.push_back(entry.event);
      }
    }
  }
  own.insert(own.end(), std::make_move_iterator(taken.begin()),
             std::make_move_iterator(taken.end()));
  return own;
}

FailedEventStore::Batch FailedEventStore::Begin(const std::filesystem::path& file,
                                                std::vector<LumoEventLog> newEvents,
                                                std::size_t storedBudget) {
  Batch batch;
  batch.id = Add(file, std::move(newEvents));
  batch.events = Take(batch.id, storedBudget);
  return batch;
}

void FailedEventStore::Open(const std::filesystem::path& file) {
  if (!loaded_ || file != file_) Load(file);
}

void FailedEventStore::Delivered(std::uint64_t batchId) {
  const auto removed =
      std::erase_if(entries_, [batchId](const Entry& entry) { return entry.carriedBy == batchId; });
  if (removed > 0) Save();
}

void FailedEventStore::Failed(std::uint64_t batchId) {
  for (Entry& entry : entries_) {
    if (entry.carriedBy == batchId) entry.carriedBy = 0;
  }
}

std::vector<LumoEventLog> FailedEventStore::Stored() const {
  std::vector<LumoEventLog> events;
  events.reserve(entries_.size());
  for (const Entry& entry : entries_) events.push_back(entry.event);
  return events;
}

std::size_t FailedEventStore::InFlight() const {
  return static_cast<std::size_t>(std::count_if(
      entries_.begin(), entries_.end(), [](const Entry& entry) { return entry.carriedBy != 0; }));
}

void FailedEventStore::Forget() {
  loaded_ = false;
  file_.clear();
  entries_.clear();
}

}  // namespace Lumora::Util
