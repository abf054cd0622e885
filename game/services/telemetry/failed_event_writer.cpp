/*
 * Runs one worker thread that mirrors the store's changes into the file. Callers only queue a
 * change under the mutex and get back its generation number. The worker takes the whole queue at
 * once, applies it in order to its own key-to-text map, writes at most once per file involved, and
 * then publishes the generation it has reached. Waiting callers compare that number with the last
 * one submitted.
 */
#include "game/services/telemetry/failed_event_writer.hpp"

#include <system_error>

#include "engine/core/log.hpp"
#include "engine/prefs/durable_file.hpp"
#include "game/services/telemetry/failed_event_file.hpp"

namespace Lumora::Util {

namespace {

using engine::Log;

// Adapts the map's values to the file writer's list of entry texts.
struct EntryTexts {
  // Refers to the map rather than copying it, so it must not outlive the write it is made for.
  const std::map<FailedEventWriter::Key, std::string>& entries;
  struct Iterator {
    std::map<FailedEventWriter::Key, std::string>::const_iterator at;
    const std::string& operator*() const { return at->second; }
    Iterator& operator++() {
      ++at;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return at != other.at; }
  };
  [[nodiscard]] Iterator begin() const { return {entries.begin()}; }
  [[nodiscard]] Iterator end() const { return {entries.end()}; }
};

}  // namespace

// The thread member is declared last, so the mutex, the queue and the flags are all constructed
// before Run can touch them.
FailedEventWriter::FailedEventWriter() : thread_([this] { Run(); }) {}

FailedEventWriter::~FailedEventWriter() {
  {
    // The flag is set under the mutex so that the worker cannot miss it between testing its
    // condition and going to sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

std::uint64_t FailedEventWriter::Restart(std::filesystem::path file,
                                         std::vector<std::pair<Key, LumoEventLog>> entries,
                                         std::vector<std::pair<Key, std::string>> keptTexts,
                                         bool rewrite) {
  Change change;
  change.restartFile = std::move(file);
  change.rewrite = rewrite;
  change.added = std::move(entries);
  change.addedTexts = std::move(keptTexts);
  return Submit(std::move(change));
}

std::uint64_t FailedEventWriter::Add(std::vector<std::pair<Key, LumoEventLog>> events) {
  Change change;
  change.added = std::move(events);
  return Submit(std::move(change));
}

std::uint64_t FailedEventWriter::Remove(std::vector<Key> keys) {
  Change change;
  change.removed = std::move(keys);
  return Submit(std::move(change));
}

std::uint64_t FailedEventWriter::Submit(Change change) {
  std::uint64_t generation = 0;
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(change));
    // Numbered under the same lock as the push, so submitted_ always belongs to the newest queued
    // change.
    generation = ++submitted_;
  }
  wake_.notify_one();
  return generation;
}

void FailedEventWriter::WaitUntilWritten() {
  std::unique_lock lock(mutex_);
  // A failed write also ends this wait, since the generation advances either way.
  done_.wait(lock, [this] { return written_.load() >= submitted_; });
}

void FailedEventWriter::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
    if (pending_.empty()) return;  // stopping, with nothing left to write
    // Changes 4, 5 and 6 queued while 3 is being written are taken together here; one write
    // follows and written_ goes from 3 to 6.
    std::vector<Change> changes = std::move(pending_);
    pending_.clear();
    const std::uint64_t generation = submitted_;
    lock.unlock();

    for (Change& change : changes) {
      if (change.restartFile) {
        if (dirty_) Write();  // what the old file still had to get
        file_ = std::move(*change.restartFile);
        entries_.clear();
        dirty_ = change.rewrite;
      }
      // Each entry's text is made here, once, off the game's thread.
      for (auto& [key, event] : change.added) entries_[key] = FailedEventEntryText(event);
      // Kept texts do not mark the file dirty: they come only with a restart, whose rewrite flag
      // already decides that.
      for (auto& [key, text] : change.addedTexts) entries_[key] = std::move(text);
      for (const Key key : change.removed) entries_.erase(key);
      dirty_ = dirty_ || !change.added.empty() || !change.removed.empty();
    }
    if (dirty_) Write();

    lock.lock();
    // Stored while holding the mutex, so a waiter cannot test the old value and then miss the
    // notification.
    written_.store(generation);
    done_.notify_all();
  }
}

void FailedEventWriter::Write() {
  dirty_ = false;
  if (file_.empty()) return;
  // An empty list is represented by no file at all; removing one that does not exist sets no
  // error.
  if (entries_.empty()) {
    std::error_code ec;
    std::filesystem::remove(file_, ec);
    if (ec) Log::Error("LumoLogSender: cannot remove " + file_.string() + ": " + ec.message());
    return;
  }
  const engine::Done written =
      engine::WriteFileDurably(file_, FailedEventFileTextOfEntries(EntryTexts{entries_}));
  if (!written) {
    // The events stay in memory; the next change writes the whole file again.
    Log::Error("LumoLogSender: cannot write " + file_.string() + ": " + written.error);
  }
}

}  // namespace Lumora::Util
