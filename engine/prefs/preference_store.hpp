#pragma once
// The key-value preference store: integer, float and string values that survive the
// process. Values are written durably to one file (write to a temporary file, flush it,
// rename over the old one), at every explicit Save(), within one second of any change
// otherwise, and when the store is destroyed.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace engine {

struct SkippedPreference;

enum class PrefType { Int, Float, String };

struct PrefValue {
  std::variant<int, float, std::string> value;
  [[nodiscard]] PrefType type() const { return static_cast<PrefType>(value.index()); }
};

class PreferenceStore {
 public:
  // Loads `file` if it exists. An entry that cannot be read is left out with a warning
  // naming its key, and its text is kept in a new file "<file>.skipped-<time>" beside it;
  // the other entries load. A file that is not a preference document at all is renamed
  // aside (never overwritten), an error is logged, and the store starts empty.
  explicit PreferenceStore(std::filesystem::path file);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // A typed read of a key stored with another type answers the default.
  [[nodiscard]] int GetInt(const std::string& key, int defaultValue = 0) const;
  [[nodiscard]] float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  [[nodiscard]] std::string GetString(const std::string& key,
                                      const std::string& defaultValue = "") const;
  [[nodiscard]] bool HasKey(const std::string& key) const;
  [[nodiscard]] std::optional<PrefValue> Get(const std::string& key) const;

  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes now, on the calling thread; returns false (and logs) when the write failed.
  bool Save();

  [[nodiscard]] std::map<std::string, PrefValue> Snapshot() const;
  [[nodiscard]] const std::filesystem::path& file() const { return file_; }

 private:
  using Clock = std::chrono::steady_clock;

  void Set(const std::string& key, PrefValue value);
  // Answers whether the flusher must be woken to take a new deadline.
  bool MarkChangedLocked();
  // When the flusher should write next; nullopt when it has nothing to do until woken.
  [[nodiscard]] std::optional<Clock::time_point> FlushDueLocked() const;
  void FlusherLoop();
  bool WriteNow();
  void Load();
  void SetAsideUnreadable(const std::string& problem);
  void KeepSkippedEntries(const std::vector<SkippedPreference>& skipped);

  std::filesystem::path file_;
  mutable std::mutex mutex_;
  std::mutex writeMutex_;  // one writer of the file at a time; taken before mutex_
  std::map<std::string, PrefValue> values_;
  std::condition_variable wake_;
  std::uint64_t changes_ = 0;                      // counts every change
  std::uint64_t changesWritten_ = 0;               // `changes_` as of the newest completed write
  std::optional<Clock::time_point> pendingSince_;  // oldest change no write has picked up
  bool lastWriteFailed_ = false;
  Clock::time_point retryAt_{};
  Clock::duration retryDelay_{};
  // An unreadable file that could not be moved aside must not be replaced.
  bool keepUnreadableFile_ = false;
  bool stopping_ = false;
  std::thread flusher_;
};

}  // namespace engine
