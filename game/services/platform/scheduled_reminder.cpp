/*
 * Keeps the reminders in a sorted list in memory and writes the whole list to the file after a
 * change. Loading runs from bytes to JSON to checked entries: one malformed entry is left out
 * alone, while a document that cannot be used is set aside as a whole. Changes reach the list
 * first and the file second, so a failed write is logged and the list stays changed for this run.
 */
#include "game/services/platform/scheduled_reminder.hpp"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/json/json_reader.hpp"
#include "engine/prefs/durable_file.hpp"

namespace Lumora::Util {
namespace {

using engine::Log;
using Json = nlohmann::json;

// The id settles equal times, since std::sort gives no fixed order to elements that compare equal.
void SortByTime(std::vector<ScheduledReminder>& entries) {
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return a.time != b.time ? a.time < b.time : a.id < b.id;
  });
}

// The entry the JSON describes, or nothing when any part of it is missing or malformed.
std::optional<ScheduledReminder> EntryFrom(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  const auto text = [&](const char* key) -> std::optional<std::string> {
    const auto it = value.find(key);
    if (it == value.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };
  const auto id = value.find("id");
  const auto time = text("time");
  const auto title = text("title");
  const auto body = text("text");
  if (id == value.end() || !id->is_number_integer() || !time || !title || !body)
    return std::nullopt;
  const std::int64_t number = id->get<std::int64_t>();
  // Checked at 64 bits before the cast to int: 2147483648 is one past the largest int and drops
  // the entry.
  if (number < INT32_MIN || number > INT32_MAX) return std::nullopt;
  const auto when = engine::DateTime::ParseExact(*time, kReminderTimeFormat);
  if (!when) return std::nullopt;
  // The channel is the one optional part; when it is absent or not a string, the entry is kept
  // with an empty channel.
  return ScheduledReminder{static_cast<int>(number), *when, *title, *body,
                           text("channel").value_or("")};
}

}  // namespace

ReminderFile::ReminderFile(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void ReminderFile::Load() {
  entries_.clear();
  const engine::FileRead read = engine::ReadWholeFile(file_);
  if (read.status == engine::FileRead::Status::Missing) return;
  std::string problem = read.error;
  if (read.status == engine::FileRead::Status::Read) {
    const engine::JsonRead document = engine::ReadJson(read.bytes);
    if (!document) {
      problem = document.error;
    } else if (!document.value->is_object() || !document.value->contains("reminders") ||
               !(*document.value)["reminders"].is_array()) {
      problem = "it holds no \"reminders\" list";
    } else {
      for (const Json& value : (*document.value)["reminders"]) {
        if (auto entry = EntryFrom(value)) {
          // When the file names an id twice, the later entry wins: id 1 at 09:00 followed by id 1
          // at 10:00 leaves only 10:00.
          std::erase_if(entries_, [&](const auto& kept) { return kept.id == entry->id; });
          entries_.push_back(std::move(*entry));
        } else {
          Log::Warning("[Push] " + file_.filename().string() +
                       ": an entry without a whole number id, a time, a title and a text is "
                       "left out");
        }
      }
      SortByTime(entries_);
      return;
    }
  }
  // Reached when reading failed, the JSON did not parse or the list is absent; the entries are
  // still empty then. The move comes before any Save, which writes to the same path and would
  // replace the old content.
  const auto aside = engine::MoveFileAside(file_, "broken");
  Log::Error("[Push] " + file_.string() + " cannot be read (" + problem + "); " +
             (aside ? "moved to " + aside.value->filename().string()
                    : "it could not be moved aside - " + aside.error) +
             "; no reminder is kept from earlier runs");
}

void ReminderFile::Save() const {
  Json list = Json::array();
  for (const ScheduledReminder& entry : entries_) {
    list.push_back({{"id", entry.id},
                    {"time", entry.time.Format(kReminderTimeFormat).value_or("")},
                    {"title", entry.title},
                    {"text", entry.text},
                    {"channel", entry.channel}});
  }
  const Json root = {{"reminders", list}};
  if (const engine::Done saved = engine::WriteFileDurably(file_, root.dump(2) + "\n"); !saved)
    Log::Error("[Push] cannot keep the scheduled reminders in " + file_.string() + ": " +
               saved.error);
}

void ReminderFile::Schedule(ScheduledReminder reminder) {
  std::erase_if(entries_, [&](const auto& kept) { return kept.id == reminder.id; });
  entries_.push_back(std::move(reminder));
  SortByTime(entries_);
  Save();
}

void ReminderFile::Cancel(int id) {
  // An unknown id removes nothing and leaves the file untouched.
  if (std::erase_if(entries_, [&](const auto& kept) { return kept.id == id; }) > 0) Save();
}

std::vector<ScheduledReminder> ReminderFile::TakeDue(const engine::DateTime& now) {
  std::vector<ScheduledReminder> due;
  std::erase_if(entries_, [&](const ScheduledReminder& entry) {
    // An entry exactly at `now` is due: at 09:00:00, entries for 08:00 and 09:00 are taken and
    // 10:00 stays.
    if (entry.time > now) return false;
    due.push_back(entry);
    return true;
  });
  // Saved before the entries are handed over, so the next run does not load them again once the
  // write succeeded.
  if (!due.empty()) Save();
  return due;
}

}  // namespace Lumora::Util
