#include "game/parents/child_data.hpp"

#include <algorithm>
#include <string>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/prefs/durable_file.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/services/eventpopup/lumo_event_popup_history_file_manager.hpp"
#include "game/services/push/push_notification_manager.hpp"
#include "game/services/telemetry/failed_event_store.hpp"
#include "game/services/telemetry/lumo_analytics_manager.hpp"
#include "game/services/telemetry/lumo_log_sender.hpp"

namespace fs = std::filesystem;
using engine::Done;
using engine::Log;

namespace ChildData {
namespace {

Done Check(bool ok, const char* what) {
  return ok ? Done::Success() : Done::Failed(std::string(what) + " stays (see above)");
}

// Moves the album aside in one rename, so that it is either all there or all gone; a folder
// left by a run that died before deleting it would block the rename and goes first. An
// error only when the album is there and cannot be moved.
Done MoveAlbumAside(const fs::path& dataFolder) {
  std::error_code error;
  const fs::path album = dataFolder / kAlbumFolder;
  const fs::path moved = dataFolder / kMovedAlbum;
  if (!fs::exists(album, error)) return Done::Success();
  if (fs::exists(moved, error)) fs::remove_all(moved, error);
  fs::rename(album, moved, error);
  if (error) return Done::Failed("the album cannot be moved aside: " + error.message());
  return Done::Success();
}

Done ErasePreferences(const fs::path&) {
  engine::PreferenceStore* store = engine::Prefs::store();
  if (!store) return Done::Failed("no preference store");
  // Key by key, the kept answers never touched, so no write the store makes meanwhile can
  // lose them.
  for (const auto& [key, value] : store->Snapshot())
    if (std::find(kKeptPreferences.begin(), kKeptPreferences.end(), key) == kKeptPreferences.end())
      store->DeleteKey(key);
  if (!store->Save()) return Done::Failed("the preferences cannot be written");
  return Done::Success();
}

Done EraseAnalytics(const fs::path&) {
  return Check(Lumora::Util::LumoAnalyticsManager::EraseCollectedEvents(), "the analytics log");
}

Done EraseUnsentEvents(const fs::path&) {
  using Lumora::Util::LumoLogSender;
  return Check(
      Lumora::Util::FailedEventStore::Instance().EraseAll(LumoLogSender::failedEventFilePath()),
      "the backlog of unsent events");
}

Done EraseEventPopupHistory(const fs::path&) {
  return Check(Lumora::Util::EventPopup::LumoEventPopupHistoryFileManager::EraseHistory(),
               "the event popups' history");
}

Done CancelReminders(const fs::path&) {
  Lumora::Util::PushNotificationManager manager;
  return Check(manager.CancelBaseLocalNotification(), "a scheduled reminder");
}

Done RenewInstallId(const fs::path&) {
  return Check(Lumora::Util::LumoLogSender::RenewInstallId(), "the old install id");
}

Done RemoveMovedAlbum(const fs::path& dataFolder) {
  std::error_code error;
  fs::remove_all(dataFolder / kMovedAlbum, error);
  if (error)
    Log::Warning("ChildData: the moved album stays until the next start: " + error.message());
  return Done::Success();  // the pictures are out of the album already
}

constexpr EraseStep kSteps[] = {
    {"album", MoveAlbumAside},
    {"preferences", ErasePreferences},
    {"analytics log", EraseAnalytics},
    {"unsent events", EraseUnsentEvents},
    {"event popup history", EraseEventPopupHistory},
    {"reminders", CancelReminders},
    {"install id", RenewInstallId},
    {"moved album", RemoveMovedAlbum},
};

Done WriteJournal(const fs::path& dataFolder, const char* step) {
  return engine::WriteFileDurably(dataFolder / kJournal, std::string("erase\n") + step + "\n");
}

// The steps from `first` on, each tried even when one before it failed; the journal goes
// only when all are done.
Done Finish(const fs::path& dataFolder, std::size_t first) {
  std::string failures;
  for (std::size_t i = first; i < std::size(kSteps); ++i) {
    const EraseStep& step = kSteps[i];
    if (Done noted = WriteJournal(dataFolder, step.name); !noted)
      Log::Warning(std::string("ChildData: the journal does not name the step ") + step.name +
                   ": " + noted.error);
    if (Done done = step.run(dataFolder); !done) {
      Log::Error(std::string("ChildData: step ") + step.name + " failed: " + done.error);
      failures += (failures.empty() ? "" : "; ") + std::string(step.name) + ": " + done.error;
    }
  }
  if (!failures.empty()) return Done::Failed(failures);
  std::error_code error;
  fs::remove(dataFolder / kJournal, error);
  if (error) return Done::Failed("the journal cannot be removed: " + error.message());
  return Done::Success();
}

}  // namespace

std::span<const EraseStep> EraseSteps() { return kSteps; }

Done Erase(const fs::path& dataFolder) {
  if (dataFolder.empty()) return Done::Failed("no data folder");
  if (Done written = WriteJournal(dataFolder, kSteps[0].name); !written) {
    Log::Error("ChildData: nothing was deleted, the journal cannot be written: " + written.error);
    return written;
  }
  // Until the album has moved, nothing is changed: a failure here leaves all of it.
  if (Done moved = kSteps[0].run(dataFolder); !moved) {
    Log::Error("ChildData: nothing was deleted, " + moved.error);
    std::error_code error;
    fs::remove(dataFolder / kJournal, error);
    return moved;
  }
  Done done = Finish(dataFolder, 1);
  if (done)
    Log::Info(
        "ChildData: the album, the progress, the preferences, the analytics log, the unsent "
        "events, the event popup history and the reminders are deleted; a new install id "
        "is made");
  else
    Log::Error("ChildData: the erase stopped (" + done.error +
               "); it is finished at the next start");
  return done;
}

bool ErasePending(const fs::path& dataFolder) {
  std::error_code error;
  return !dataFolder.empty() && fs::exists(dataFolder / kJournal, error);
}

bool FinishInterruptedErase(const fs::path& dataFolder) {
  std::error_code error;
  if (!ErasePending(dataFolder)) {
    // Pictures moved aside by an erase whose journal is already gone.
    if (!dataFolder.empty() && fs::exists(dataFolder / kMovedAlbum, error))
      fs::remove_all(dataFolder / kMovedAlbum, error);
    return false;
  }
  const engine::FileRead journal = engine::ReadWholeFile(dataFolder / kJournal);
  const std::string at = journal.status == engine::FileRead::Status::Read ? journal.bytes : "";
  const auto line = at.find('\n');
  const std::string step = line == std::string::npos ? "" : at.substr(line + 1);
  Log::Warning("ChildData: an erase of the child's data was interrupted" +
               (step.empty() ? std::string() : " at " + step.substr(0, step.find('\n'))) +
               "; finishing it");
  if (Done done = Finish(dataFolder, 0); !done)
    Log::Error("ChildData: the interrupted erase cannot be finished yet: " + done.error);
  return true;
}

}  // namespace ChildData
