/*
 * Keeps preferences in memory and writes the whole map to one file from a background thread about
 * a second after the first unsaved change. Setters and deletes change the map under mutex_, count
 * the change and wake the thread, which works out its next deadline and calls WriteNow. WriteNow
 * copies the map under mutex_ but writes the file without it, so readers and setters do not wait
 * for the disk. Where both locks are held, writeMutex_ is taken before mutex_. Loading runs before
 * the thread starts and keeps a copy of whatever it cannot read, or blocks saving if that fails.
 */
#include "engine/prefs/preference_store.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/prefs/durable_file.hpp"
#include "engine/prefs/preference_codec.hpp"

namespace engine {
namespace {

constexpr std::chrono::milliseconds kFlushDelay{1000};
// A folder that stays unwritable is retried ever less often, so the log is not flooded.
constexpr std::chrono::seconds kLongestRetryDelay{60};

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file)
    : file_(std::move(file)), retryDelay_(kFlushDelay) {
  // Load touches the guarded fields without locking, which holds only because no other thread
  // exists until the next line.
  Load();
  flusher_ = std::thread([this] { FlusherLoop(); });
}

PreferenceStore::~PreferenceStore() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so that the flusher cannot check the flag, miss the notification and
    // then sleep forever, which would hang the join.
    stopping_ = true;
  }
  wake_.notify_all();
  flusher_.join();
  bool unwritten = false;
  {
    std::lock_guard lock(mutex_);
    // Checked after the join, when a write the flusher had under way has finished, so changes it
    // already saved are not written twice.
    unwritten = changes_ != changesWritten_;
  }
  if (unwritten) (void)WriteNow();
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // A value stored under another type is not converted: GetInt on a key holding a float answers
  // the default.
  const int* value = std::get_if<int>(&it->second.value);
  return value != nullptr ? *value : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* value = std::get_if<float>(&it->second.value);
  return value != nullptr ? *value : defaultValue;
}

// Answers a copy, because a reference into the map could be changed or erased by another thread
// once the lock is released.
std::string PreferenceStore::GetString(const std::string& key,
                                       const std::string& defaultValue) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const std::string* value = std::get_if<std::string>(&it->second.value);
  return value != nullptr ? *value : defaultValue;
}

bool PreferenceStore::HasKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return values_.contains(key);
}

std::optional<PrefValue> PreferenceStore::Get(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void PreferenceStore::SetInt(const std::string& key, int value) { Set(key, PrefValue{value}); }

void PreferenceStore::SetFloat(const std::string& key, float value) { Set(key, PrefValue{value}); }

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  Set(key, PrefValue{value});
}

void PreferenceStore::Set(const std::string& key, PrefValue value) {
  // The file is JSON, which can only carry UTF-8; refusing here keeps memory and disk alike.
  if (!IsEncodableText(key)) {
    // The key is left out of the message because its bytes are not valid text.
    Log::Error("Preferences: a key that is not valid UTF-8 was refused");
    return;
  }
  const auto* text = std::get_if<std::string>(&value.value);
  if (text != nullptr && !IsEncodableText(*text)) {
    Log::Error("Preferences: the text for key '" + key +
               "' is not valid UTF-8; the key keeps its old value");
    return;
  }
  bool wakeFlusher = false;
  {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(key, std::move(value));
    wakeFlusher = MarkChangedLocked();
  }
  // Notified after the lock is released, so the woken flusher does not at once block on the mutex.
  if (wakeFlusher) wake_.notify_one();
}

void PreferenceStore::DeleteKey(const std::string& key) {
  bool wakeFlusher = false;
  {
    std::lock_guard lock(mutex_);
    // Removing a key that is not there counts as no change and causes no write.
    if (values_.erase(key) == 0) return;
    wakeFlusher = MarkChangedLocked();
  }
  if (wakeFlusher) wake_.notify_one();
}

void PreferenceStore::DeleteAll() {
  bool wakeFlusher = false;
  {
    std::lock_guard lock(mutex_);
    if (values_.empty()) return;
    values_.clear();
    wakeFlusher = MarkChangedLocked();
  }
  if (wakeFlusher) wake_.notify_one();
}

// Writes on the calling thread, even when nothing has changed, and answers whether the file was
// written.
bool PreferenceStore::Save() { return WriteNow(); }

std::map<std::string, PrefValue> PreferenceStore::Snapshot() const {
  std::lock_guard lock(mutex_);
  return values_;
}

// The caller holds mutex_, except during loading. Answers true when the flusher has to be woken
// because a new deadline has started: changes at 0 s and 0.4 s share one write due at 1 s.
bool PreferenceStore::MarkChangedLocked() {
  ++changes_;
  // Only the first change after a write moves the flusher's deadline; later ones join it.
  if (pendingSince_) return false;
  pendingSince_ = Clock::now();
  return true;
}

std::optional<PreferenceStore::Clock::time_point> PreferenceStore::FlushDueLocked() const {
  if (changes_ == changesWritten_) return std::nullopt;
  std::optional<Clock::time_point> due;
  if (pendingSince_) due = *pendingSince_ + kFlushDelay;
  // After a failure a new change cannot bring the write forward: with the retry 8 s away, a change
  // due in 1 s still waits the 8 s. Without a new change the retry time alone is the deadline.
  if (lastWriteFailed_) due = std::max(due.value_or(retryAt_), retryAt_);
  // Still nullopt: a write under way holds every change, and it wakes us when done.
  return due;
}

void PreferenceStore::FlusherLoop() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    // Worked out afresh after every wake, so a spurious or early wake only leads to another wait.
    const std::optional<Clock::time_point> due = FlushDueLocked();
    if (!due) {
      wake_.wait(lock);
    } else if (Clock::now() < *due) {
      wake_.wait_until(lock, *due);
    } else {
      // WriteNow locks mutex_ itself, so holding it here would deadlock. It is taken again before
      // the loop reads stopping_.
      lock.unlock();
      (void)WriteNow();
      lock.lock();
    }
  }
}

bool PreferenceStore::WriteNow() {
  // Taking the copy under writeMutex_ keeps writes in the order of their copies, so an
  // older copy can never land on disk after a newer one.
  std::lock_guard writeLock(writeMutex_);
  std::map<std::string, PrefValue> values;
  std::uint64_t changes = 0;
  bool keepUnreadable = false;
  {
    std::lock_guard lock(mutex_);
    values = values_;
    changes = changes_;
    // Cleared together with the copy: a change made during the write is not in the copy, so it
    // must start a deadline of its own.
    pendingSince_.reset();
    keepUnreadable = keepUnreadableFile_;
  }
  std::string error;
  bool written = false;
  bool recovered = false;
  // Counts as a failed write, so the changes stay marked as unsaved and the retry delay grows as
  // for a disk error.
  if (keepUnreadable) {
    error = "the unreadable file there could not be moved aside, so it is kept as it is";
  } else {
    // An exception leaving the flusher's thread function would end the process, so a JSON failure
    // is turned into an ordinary failed write.
    try {
      Done write = WriteFileDurably(file_, EncodePreferences(values));
      written = write.ok;
      error = std::move(write.error);
    } catch (const nlohmann::json::exception& failure) {
      error = failure.what();
    }
  }
  {
    std::lock_guard lock(mutex_);
    if (written) {
      recovered = lastWriteFailed_;
      // Records the count belonging to the copy, not the current one: if the copy was taken at 5
      // and a setter made it 6 meanwhile, 5 is stored and change 6 still counts as unwritten.
      changesWritten_ = changes;
      lastWriteFailed_ = false;
      retryDelay_ = kFlushDelay;
    } else {
      lastWriteFailed_ = true;
      // The current delay is used before it is doubled, so repeated failures wait 1, 2, 4, 8, 16,
      // 32 and then 60 seconds.
      retryAt_ = Clock::now() + retryDelay_;
      retryDelay_ = std::min<Clock::duration>(retryDelay_ * 2, kLongestRetryDelay);
    }
  }
  // When Save ran on another thread, the flusher may be asleep without a deadline or with an
  // outdated one, so it has to look again.
  wake_.notify_one();
  if (recovered) Log::Info("Preferences: saved " + Quoted(file_) + " after earlier failures");
  if (!written) {
    Log::Error("Preferences: could not save " + Quoted(file_) + ": " + error +
               "; the values are kept and saving is tried again");
  }
  return written;
}

void PreferenceStore::Load() {
  FileRead read = ReadWholeFile(file_);
  // A missing file is a normal first start: the map stays empty and nothing is logged.
  if (read.status == FileRead::Status::Missing) return;
  if (read.status == FileRead::Status::Failed) {
    SetAsideUnreadable(read.error);
    return;
  }
  DecodedPreferences decoded = DecodePreferences(read.bytes);
  if (!decoded.readable) {
    SetAsideUnreadable(decoded.problem);
    return;
  }
  // Done while loading, before any write can replace the file that still holds these entries.
  if (!decoded.skipped.empty()) KeepSkippedEntries(decoded.skipped);
  values_ = std::move(decoded.values);
  Log::Info("Preferences: loaded " + std::to_string(values_.size()) + " values from " +
            Quoted(file_));
}

void PreferenceStore::KeepSkippedEntries(const std::vector<SkippedPreference>& skipped) {
  // The next save leaves these entries out, so their text is kept beside the file first.
  const Outcome<std::filesystem::path> kept =
      WriteFileAside(file_, "skipped", EncodeSkippedPreferences(skipped));
  const std::string where =
      kept.value ? "kept in " + Quoted(*kept.value) : "could not be kept (" + kept.error + ")";
  for (const SkippedPreference& entry : skipped)
    Log::Warning("Preferences: " + Quoted(file_) + ": skipped entry '" + entry.key + "', it " +
                 entry.why + "; its text is " + where + " and the next save leaves it out");
  // The mark's answer can be dropped because the flusher does not run yet; it finds the deadline
  // when it starts.
  if (kept.value) {
    // Mended soon, so the next start does not skip (and keep) the same entries again.
    (void)MarkChangedLocked();
    return;
  }
  // Without a copy of the skipped entries the whole file is the copy: it is moved aside
  // whole (its readable values are still used), or, failing that, never written over.
  const Outcome<std::filesystem::path> moved = MoveFileAside(file_, "unreadable");
  // No change is marked here, so the file does not reappear until a later change or a call to
  // Save.
  if (moved.value) {
    Log::Error("Preferences: moved " + Quoted(file_) + " to " + Quoted(*moved.value) +
               " to keep the entries that were skipped");
    return;
  }
  // From here on WriteNow refuses to write, so changes live in memory only, and nothing in this
  // class's code clears the flag again.
  keepUnreadableFile_ = true;
  Log::Error("Preferences: " + Quoted(file_) + " could not be moved aside either (" + moved.error +
             "); not saving over it");
}

// Serves both a file that could not be read and one whose text was refused as a whole. The map
// stays empty, and saving stays possible only if the move succeeds.
void PreferenceStore::SetAsideUnreadable(const std::string& problem) {
  const Outcome<std::filesystem::path> moved = MoveFileAside(file_, "unreadable");
  const std::optional<std::filesystem::path>& aside = moved.value;
  const std::string& error = moved.error;
  if (aside) {
    Log::Error("Preferences: " + Quoted(file_) + " is unreadable (" + problem + "); moved it to " +
               Quoted(*aside) + " and starting with no preferences");
    return;
  }
  keepUnreadableFile_ = true;
  Log::Error("Preferences: " + Quoted(file_) + " is unreadable (" + problem +
             ") and could not be moved aside (" + error +
             "); starting with no preferences and not saving over it");
}

}  // namespace engine
