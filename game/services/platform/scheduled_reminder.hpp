#pragma once
// A reminder the game asked the system to show later, and the file that keeps the ones
// still to come across runs: written whole to a temporary file and renamed, one entry per
// id, so a reminder scheduled again under its id replaces the earlier one.
//
//   ReminderFile file(dataFolder / "scheduled_notifications.json");
//   file.Schedule({1, fireTime, "Marulo", "Shall we bake a pizza today?", "default_channel"});
//   for (const ScheduledReminder& due : file.TakeDue(DateTime::Now())) Show(due);
#include <filesystem>
#include <string>
#include <vector>

#include "engine/calendar/date_time.hpp"

namespace Lumora::Util {

struct ScheduledReminder {
  int id = 0;
  engine::DateTime time;  // local wall-clock time
  std::string title;
  std::string text;
  std::string channel;

  bool operator==(const ScheduledReminder&) const = default;
};

// How reminder times are written in the file and answered to tools.
inline constexpr const char* kReminderTimeFormat = "yyyy-MM-dd HH:mm:ss";

class ReminderFile {
 public:
  // Reads the file; one that cannot be read is moved aside with an error line and the
  // list starts empty. A missing file is an empty list.
  explicit ReminderFile(std::filesystem::path file);

  // Replaces the entry of the same id, or adds it; then writes the file.
  void Schedule(ScheduledReminder reminder);
  // Removes the entry of `id`, if there is one, and writes the file.
  void Cancel(int id);
  // Removes and answers the entries due at `now` (in time order); writes the file when
  // any was removed.
  [[nodiscard]] std::vector<ScheduledReminder> TakeDue(const engine::DateTime& now);

  // In time order, then by id.
  [[nodiscard]] const std::vector<ScheduledReminder>& entries() const { return entries_; }
  [[nodiscard]] const std::filesystem::path& path() const { return file_; }

 private:
  void Load();
  void Save() const;

  std::filesystem::path file_;
  std::vector<ScheduledReminder> entries_;
};

}  // namespace Lumora::Util
