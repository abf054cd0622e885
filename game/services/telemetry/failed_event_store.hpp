#pragma once
// The one owner of the failed-event file. Every event of a send is on disk before its
// request starts and leaves the disk only when that send was answered 200, so a kill at
// any moment loses no event a request carried. A send carries its own events and the
// stored ones no other send carries at that moment; when it fails they stay where they
// are, free for the next send.
//
// Each operation costs time for the events it touches, whatever the backlog: the events
// live in memory in file order, and the file is rewritten by a writer thread of its own
// (FailedEventWriter), never on the game's thread.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/services/telemetry/failed_event_writer.hpp"
#include "game/services/telemetry/lumo_event_log.hpp"

namespace Lumora::Util {

class FailedEventStore {
 public:
  // Past this many stored events the oldest are dropped, so that a device that never
  // reaches the endpoint keeps a file of bounded size.
  static constexpr std::size_t kMaxStoredEvents = 20000;

  // The store of the run; its writer finishes writing when the run ends.
  static FailedEventStore& Instance();
  FailedEventStore();
  ~FailedEventStore();
  FailedEventStore(const FailedEventStore&) = delete;
  FailedEventStore& operator=(const FailedEventStore&) = delete;

  struct Batch {
    std::uint64_t id = 0;
    std::vector<LumoEventLog> events;  // this send's own events, then stored ones in order
  };

  // Stores `newEvents` ahead of the events already stored (in `file`, read on first use or
  // when the file is another one) as the events of a new batch, and answers its id. They
  // reach the disk shortly after, off this thread: see IsOnDisk.
  [[nodiscard]] std::uint64_t Add(const std::filesystem::path& file,
                                  std::vector<LumoEventLog> newEvents);
  // Whether the batch's own events are in the file now (or the writing failed, logged).
  [[nodiscard]] bool IsOnDisk(std::uint64_t batchId) const;
  // What the batch carries when its request starts: its own events, then the free stored
  // ones in order as long as their part of the request stays within `storedBudget` bytes
  // (those that do not fit wait for a later send). Only events already on disk are taken.
  [[nodiscard]] std::vector<LumoEventLog> Take(std::uint64_t batchId,
                                               std::size_t storedBudget = SIZE_MAX);
  // Add, a wait until the file holds the batch (tools and tests), and Take.
  [[nodiscard]] Batch Begin(const std::filesystem::path& file, std::vector<LumoEventLog> newEvents,
                            std::size_t storedBudget = SIZE_MAX);
  // The server stored the batch: exactly its events leave the file.
  void Delivered(std::uint64_t batchId);
  // The batch was not delivered: its events stay stored for a later send.
  void Failed(std::uint64_t batchId);

  // Forgets every stored event and removes `file`, which becomes the store's file. Sends in
  // flight keep what they carry, but nothing they hand back is stored again. Waits for the
  // writer (a rare grown-up's action, never a frame's work); false when the file stays.
  bool EraseAll(const std::filesystem::path& file);
  // Reads `file` unless it is the one already read.
  void Open(const std::filesystem::path& file);
  // The events stored now, in file order (a copy of all of them: tools and tests).
  [[nodiscard]] std::vector<LumoEventLog> Stored() const;
  [[nodiscard]] std::size_t Count() const { return entries_.size(); }
  // How many events a send in flight carries.
  [[nodiscard]] std::size_t InFlight() const { return inFlight_; }
  // How many of the oldest events were dropped to keep the bound since the file was read.
  [[nodiscard]] std::size_t Dropped() const { return dropped_; }
  // Blocks until the file holds every change made so far (tools, tests, the end of a
  // run; never a frame).
  void WaitUntilWritten();

 private:
  using Key = FailedEventWriter::Key;
  struct Entry {
    LumoEventLog event;
    std::uint64_t carriedBy = 0;   // the batch in flight that holds it, 0 for none
    std::uint64_t generation = 0;  // the writer's generation that puts it on disk
    std::size_t wireSize = 0;      // its bytes in a request, 0 until first needed
  };
  struct BatchKeys {
    std::uint64_t generation = 0;
    std::vector<Key> own;
    std::vector<Key> carried;
  };

  void Load(const std::filesystem::path& file);
  void DropOldestPastTheBound();
  void Release(Key key);

  std::filesystem::path file_;
  bool loaded_ = false;
  std::map<Key, Entry> entries_;  // in file order
  std::map<Key, Entry*> free_;    // the entries no send carries, in file order
  std::unordered_map<std::uint64_t, BatchKeys> batches_;
  Key nextFront_ = 0;  // new events go ahead of every key below this
  std::size_t inFlight_ = 0;
  std::size_t dropped_ = 0;
  std::uint64_t nextBatch_ = 1;
  std::unique_ptr<FailedEventWriter> writer_;
};

}  // namespace Lumora::Util
