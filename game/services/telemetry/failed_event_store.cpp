#include "game/services/telemetry/failed_event_store.hpp"

#include <iterator>
#include <string>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/prefs/durable_file.hpp"
#include "game/services/telemetry/event_log_json.hpp"
#include "game/services/telemetry/failed_event_file.hpp"

namespace Lumora::Util {
namespace {

using engine::Log;

// No event takes less than this in a request, so a budget left smaller than it is spent.
constexpr std::size_t kSmallestEntry = 48;
// Stored events too big for what is left of a request are passed over; past this many the
// send stops looking, so that a run of them cannot make a send cost the backlog.
constexpr std::size_t kMostPassedOver = 64;

void SetWholeFileAside(const std::filesystem::path& file, const std::string& why) {
  // Set aside rather than overwritten: what it holds may still be recovered by hand.
  const auto aside = engine::MoveFileAside(file, "unreadable");
  if (aside) {
    Log::Error("LumoLogSender: " + file.string() + " cannot be read (" + why + "); set aside as " +
               aside.value->string());
  } else {
    Log::Error("LumoLogSender: " + file.string() + " cannot be read (" + why +
               ") nor set aside: " + aside.error);
  }
}

// Puts the entries that are not events in a file of their own beside the store's, so that
// the readable ones can be sent and the others are still there to be looked at. Answers
// false when they could not be kept: then the file must not be rewritten without them.
bool SetEntriesAside(const std::filesystem::path& file,
                     const std::vector<UnreadableFailedEvent>& unreadable) {
  std::string reasons;
  for (const UnreadableFailedEvent& entry : unreadable) {
    if (!reasons.empty()) reasons += "; ";
    reasons += entry.reason;
  }
  const std::filesystem::path staged = file.string() + ".entries";
  std::string error;
  std::optional<std::filesystem::path> aside;
  if (engine::Done staging =
          engine::WriteFileDurably(staged, UnreadableFailedEventsText(unreadable))) {
    engine::Outcome<std::filesystem::path> moved = engine::MoveFileAside(staged, "unreadable");
    aside = std::move(moved.value);
    error = std::move(moved.error);
  } else {
    error = std::move(staging.error);
  }
  if (!aside) {
    Log::Error("LumoLogSender: " + std::to_string(unreadable.size()) + " entries of " +
               file.string() + " cannot be read (" + reasons + ") nor set aside: " + error +
               "; the file is kept as it is");
    return false;
  }
  Log::Error("LumoLogSender: " + std::to_string(unreadable.size()) + " entries of " +
             file.string() + " cannot be read (" + reasons + "); set aside as " + aside->string() +
             ", the other events are kept");
  return true;
}

}  // namespace

namespace {

struct FailedEventStoreState {
  FailedEventStore store;
};

}  // namespace

FailedEventStore& FailedEventStore::Instance() {
  // The log is made first so that it outlives the store, whose writer may still report a
  // failed write as the run ends (the process's own run ends with the process).
  (void)engine::Log::Count();
  return engine::RunState<FailedEventStoreState>().store;
}

FailedEventStore::FailedEventStore() : writer_(std::make_unique<FailedEventWriter>()) {}

FailedEventStore::~FailedEventStore() = default;

void FailedEventStore::Load(const std::filesystem::path& file) {
  if (loaded_) writer_->WaitUntilWritten();  // the file read next may be one still written
  file_ = file;
  loaded_ = true;
  entries_.clear();
  free_.clear();
  batches_.clear();
  nextFront_ = 0;
  inFlight_ = 0;
  dropped_ = 0;

  const engine::FileRead read = engine::ReadWholeFile(file);
  FailedEventFileContent content;
  if (read.status == engine::FileRead::Status::Read) content = ParseFailedEventFile(read.bytes);
  if (read.status == engine::FileRead::Status::Failed) content.error = read.error;
  if (!content.ok()) {
    SetWholeFileAside(file, content.error);
    content = {};
  }
  const bool setAside = !content.unreadable.empty() && SetEntriesAside(file, content.unreadable);
  // Entries that could not be set aside stay in the file, in their places, through every
  // rewrite; each entry keeps the key of its place.
  std::vector<std::pair<Key, std::string>> kept;
  if (!setAside) {
    for (UnreadableFailedEvent& entry : content.unreadable)
      kept.emplace_back(static_cast<Key>(entry.index), std::move(entry.text));
  }

  std::vector<std::pair<Key, LumoEventLog>> forWriter;
  forWriter.reserve(content.events.size());
  Key key = 0;
  auto nextKept = kept.begin();
  for (LumoEventLog& event : content.events) {
    for (; nextKept != kept.end() && nextKept->first == key; ++nextKept) ++key;
    forWriter.emplace_back(key, event);
    const auto entry = entries_.emplace_hint(entries_.end(), key, Entry{std::move(event), 0, 0, 0});
    free_.emplace_hint(free_.end(), key, &entry->second);
    ++key;
  }
  (void)writer_->Restart(file, std::move(forWriter), std::move(kept), setAside);
  DropOldestPastTheBound();
}

bool FailedEventStore::EraseAll(const std::filesystem::path& file) {
  writer_->WaitUntilWritten();
  file_ = file;
  loaded_ = true;
  entries_.clear();
  free_.clear();
  batches_.clear();  // a send that ends later finds no batch and changes nothing
  nextFront_ = 0;
  inFlight_ = 0;
  dropped_ = 0;
  // An empty store rewritten is a removed file.
  (void)writer_->Restart(file, {}, {}, true);
  writer_->WaitUntilWritten();
  std::error_code ec;
  const bool gone = !std::filesystem::exists(file, ec) && !ec;
  if (!gone) Log::Error("LumoLogSender: the stored events in " + file.string() + " stay");
  return gone;
}

void FailedEventStore::Open(const std::filesystem::path& file) {
  if (!loaded_ || file != file_) Load(file);
}

std::uint64_t FailedEventStore::Add(const std::filesystem::path& file,
                                    std::vector<LumoEventLog> newEvents) {
  Open(file);
  const std::uint64_t id = nextBatch_++;
  BatchKeys& batch = batches_[id];
  if (newEvents.empty()) return id;

  const Key first = nextFront_ - static_cast<Key>(newEvents.size());
  nextFront_ = first;
  std::vector<std::pair<Key, LumoEventLog>> forWriter;
  forWriter.reserve(newEvents.size());
  batch.own.reserve(newEvents.size());
  // Every new key sorts before the old front, so each insertion lands right there.
  const auto oldFront = entries_.begin();
  Key key = first;
  for (LumoEventLog& event : newEvents) {
    forWriter.emplace_back(key, event);
    entries_.emplace_hint(oldFront, key, Entry{std::move(event), id, 0, 0});
    batch.own.push_back(key);
    ++key;
  }
  inFlight_ += batch.own.size();
  batch.generation = writer_->Add(std::move(forWriter));
  for (const Key own : batch.own) entries_.find(own)->second.generation = batch.generation;
  DropOldestPastTheBound();
  return id;
}

bool FailedEventStore::IsOnDisk(std::uint64_t batchId) const {
  const auto batch = batches_.find(batchId);
  return batch == batches_.end() || writer_->writtenGeneration() >= batch->second.generation;
}

std::vector<LumoEventLog> FailedEventStore::Take(std::uint64_t batchId, std::size_t storedBudget) {
  std::vector<LumoEventLog> events;
  const auto found = batches_.find(batchId);
  if (found == batches_.end()) return events;
  BatchKeys& batch = found->second;
  for (const Key key : batch.own) {
    const auto entry = entries_.find(key);
    if (entry != entries_.end()) events.push_back(entry->second.event);
  }

  const std::uint64_t written = writer_->writtenGeneration();
  std::size_t storedBytes = 0;
  std::size_t passedOver = 0;
  for (auto next = free_.begin(); next != free_.end() &&
                                  storedBudget - storedBytes >= kSmallestEntry &&
                                  passedOver <= kMostPassedOver;) {
    Entry& entry = *next->second;
    if (entry.generation > written) {  // handed back before it reached the disk
      ++next;
      ++passedOver;
      continue;
    }
    if (entry.wireSize == 0) entry.wireSize = WireLogEntrySize(entry.event);
    if (storedBytes + entry.wireSize > storedBudget) {
      ++next;
      ++passedOver;
      continue;
    }
    storedBytes += entry.wireSize;
    entry.carriedBy = batchId;
    ++inFlight_;
    batch.carried.push_back(next->first);
    events.push_back(entry.event);
    next = free_.erase(next);
  }
  return events;
}

FailedEventStore::Batch FailedEventStore::Begin(const std::filesystem::path& file,
                                                std::vector<LumoEventLog> newEvents,
                                                std::size_t storedBudget) {
  Batch batch;
  batch.id = Add(file, std::move(newEvents));
  writer_->WaitUntilWritten();
  batch.events = Take(batch.id, storedBudget);
  return batch;
}

void FailedEventStore::Delivered(std::uint64_t batchId) {
  const auto found = batches_.find(batchId);
  if (found == batches_.end()) return;
  std::vector<Key> removed;
  removed.reserve(found->second.own.size() + found->second.carried.size());
  for (const auto* keys : {&found->second.own, &found->second.carried}) {
    for (const Key key : *keys) {
      const auto entry = entries_.find(key);
      if (entry == entries_.end() || entry->second.carriedBy != batchId) continue;
      --inFlight_;
      entries_.erase(entry);
      removed.push_back(key);
    }
  }
  batches_.erase(found);
  if (!removed.empty()) (void)writer_->Remove(std::move(removed));
}

void FailedEventStore::Failed(std::uint64_t batchId) {
  const auto found = batches_.find(batchId);
  if (found == batches_.end()) return;
  for (const auto* keys : {&found->second.own, &found->second.carried}) {
    for (const Key key : *keys) Release(key);
  }
  batches_.erase(found);
}

void FailedEventStore::Release(Key key) {
  const auto entry = entries_.find(key);
  if (entry == entries_.end() || entry->second.carriedBy == 0) return;
  entry->second.carriedBy = 0;
  --inFlight_;
  free_.emplace(key, &entry->second);
}

void FailedEventStore::DropOldestPastTheBound() {
  if (entries_.size() <= kMaxStoredEvents) return;
  std::vector<Key> removed;
  removed.reserve(entries_.size() - kMaxStoredEvents);
  while (entries_.size() > kMaxStoredEvents) {
    const auto oldest = std::prev(entries_.end());
    if (oldest->second.carriedBy != 0) {
      --inFlight_;  // the send that carries it may still deliver it
    } else {
      free_.erase(oldest->first);
    }
    removed.push_back(oldest->first);
    entries_.erase(oldest);
  }
  dropped_ += removed.size();
  Log::Warning("LumoLogSender: " + std::to_string(removed.size()) +
               " oldest stored events dropped to keep at most " + std::to_string(kMaxStoredEvents) +
               " (" + std::to_string(dropped_) + " dropped since the file was read)");
  (void)writer_->Remove(std::move(removed));
}

std::vector<LumoEventLog> FailedEventStore::Stored() const {
  std::vector<LumoEventLog> events;
  events.reserve(entries_.size());
  for (const auto& [key, entry] : entries_) events.push_back(entry.event);
  return events;
}

void FailedEventStore::WaitUntilWritten() { writer_->WaitUntilWritten(); }

}  // namespace Lumora::Util
