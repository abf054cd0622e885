#pragma once
// Keeps the failed-event file in step with the store from a thread of its own, so that the
// game's frames never wait for the disk. The store hands it each change (events added or
// removed, by key); the writer keeps its own copy of the file's entries and rewrites the
// whole file (temporary file, flush, rename) once for all the changes that came while it
// was writing the last time. A crash at any moment leaves a complete file, old or new.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game/services/telemetry/lumo_event_log.hpp"

namespace Lumora::Util {

class FailedEventWriter {
 public:
  // Entries sort by key in file order.
  using Key = std::int64_t;

  FailedEventWriter();
  // Writes every change handed over so far, then ends the thread.
  ~FailedEventWriter();
  FailedEventWriter(const FailedEventWriter&) = delete;
  FailedEventWriter& operator=(const FailedEventWriter&) = delete;

  // From now on the changes are for `file`, which holds `entries` and the entries kept as
  // they were stored (`keptTexts`, which no send carries); with `rewrite` the file is
  // written from them once (it held more than they are).
  std::uint64_t Restart(std::filesystem::path file,
                        std::vector<std::pair<Key, LumoEventLog>> entries,
                        std::vector<std::pair<Key, std::string>> keptTexts, bool rewrite);
  // Hands over added events and removed keys; answers the generation that holds them.
  std::uint64_t Add(std::vector<std::pair<Key, LumoEventLog>> events);
  std::uint64_t Remove(std::vector<Key> keys);

  // The last generation the writer has finished with: written, or tried and logged.
  [[nodiscard]] std::uint64_t writtenGeneration() const { return written_.load(); }
  // Blocks until every change handed over so far is written (tools, tests, the end of a
  // process; never a frame).
  void WaitUntilWritten();

 private:
  struct Change {
    std::optional<std::filesystem::path> restartFile;  // a new file begins here
    bool rewrite = false;
    std::vector<std::pair<Key, LumoEventLog>> added;
    std::vector<std::pair<Key, std::string>> addedTexts;
    std::vector<Key> removed;
  };

  std::uint64_t Submit(Change change);
  void Run();
  void Write();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<Change> pending_;
  std::uint64_t submitted_ = 0;
  std::atomic<std::uint64_t> written_{0};
  bool stopping_ = false;

  // Touched by the writer thread only.
  std::filesystem::path file_;
  std::map<Key, std::string> entries_;  // each entry's text as the file holds it
  bool dirty_ = false;

  std::thread thread_;
};

}  // namespace Lumora::Util
