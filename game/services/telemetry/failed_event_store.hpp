#pragma once
// The one owner of the failed-event file. Every event of a send is in the file before the
// send starts and leaves it only when that send was answered 200, so an event is never held
// only in memory. A send carries its own events and the stored ones no other send carries
// at that moment; when it fails they stay where they are, free for the next send.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "game/services/telemetry/lumo_event_log.hpp"

namespace Lumora::Util {

class FailedEventStore {
 public:
  // The store of the process.
  static FailedEventStore& Instance();

  struct Batch {
    std::uint64_t id = 0;
    std::vector<LumoEventLog> events;  // this send's own events, then stored ones in order
  };

  // Stores `newEvents` ahead of the events already stored (in `file`, read on first use or
  // when the file is another one) as the events of a new batch, and answers its id.
  [[nodiscard]] std::uint64_t Add(const std::filesystem::path& file,
                                  std::vector<LumoEventLog> newEvents);
  // What the batch carries when its request starts: its own events, then the free stored
  // ones in order as long as their part of the request stays within `storedBudget` bytes
  // (those that do not fit wait for a later send).
  [[nodiscard]] std::vector<LumoEventLog> Take(std::uint64_t batchId,
                                               std::size_t storedBudget = SIZE_MAX);
  // Add and Take at once.
  [[nodiscard]] Batch Begin(const std::filesystem::path& file, std::vector<LumoEventLog> newEvents,
                            std::size_t storedBudget = SIZE_MAX);
  // The server stored the batch: exactly its events leave the file.
  void Delivered(std::uint64_t batchId);
  // The batch was not delivered: its events stay stored for a later send.
  void Failed(std::uint64_t batchId);

  // Reads `file` unless it is the one already read.
  void Open(const std::filesystem::path& file);
  // The events stored now, in file order.
  [[nodiscard]] std::vector<LumoEventLog> Stored() const;
  // How many events a send in flight carries.
  [[nodiscard]] std::size_t InFlight() const;
  // Drops the view of the file so that it is read again on the next send.
  void Forget();

 private:
  struct Entry {
    LumoEventLog event;
    std::uint64_t carriedBy = 0;  // the batch in flight that holds it, 0 for none
  };

  void Load(const std::filesystem::path& file);
  void Save();

  std::filesystem::path file_;
  bool loaded_ = false;
  std::vector<Entry> entries_;
  std::uint64_t nextBatch_ = 1;
};

}  // namespace Lumora::Util
