#pragma once
// The logged events, one SQLite row per event with the header facts of the post that
// carried it. Safe to share between the server's threads.
#include <filesystem>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/content-server/event_batch.hpp"

struct sqlite3;

namespace content_server {

class EventStore {
 public:
  enum class Mode { ReadWrite, ReadOnly };
  // Creates the file and its table when writing; throws std::runtime_error on failure.
  EventStore(const std::filesystem::path& file, Mode mode);
  ~EventStore();
  EventStore(const EventStore&) = delete;
  EventStore& operator=(const EventStore&) = delete;

  // All of the batch's events or none of them.
  void Store(const EventBatch& batch);

  // Every stored event in arrival order, as EventLine() shows it (event_line.hpp).
  void ForEach(const std::function<void(const nlohmann::ordered_json&)>& visit) const;

 private:
  void Execute(const char* sql) const;
  [[nodiscard]] std::string LastError() const;

  sqlite3* db_ = nullptr;
  mutable std::mutex mutex_;
};

}  // namespace content_server
