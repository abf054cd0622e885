#include "game/services/eventpopup/lumo_event_popup_history_file_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/prefs/durable_file.hpp"
#include "game/services/eventpopup/event_popup_rules.hpp"
#include "game/services/patcher/lumo_patcher_local_file_manager.hpp"

namespace Lumora::Util::EventPopup {

using engine::Log;

std::filesystem::path LumoEventPopupHistoryFileManager::FilePath() {
  return Patcher::LumoPatcherLocalFileManager::localFolderPath() / strEventHistoryFileName;
}

EventHistoryMap& LumoEventPopupHistoryFileManager::diReadHistory() {
  return engine::RunState<EventPopupHistoryState>().diReadHistory;
}

EventHistoryMap& LumoEventPopupHistoryFileManager::diSaveHistory() {
  return engine::RunState<EventPopupHistoryState>().diSaveHistory;
}

bool LumoEventPopupHistoryFileManager::ReadEventHistoryFile() {
  const std::filesystem::path file = FilePath();
  const engine::FileRead read = engine::ReadWholeFile(file);
  // The return comes before diReadHistory is touched, so entries from an earlier read stay in use.
  if (read.status == engine::FileRead::Status::Missing) return false;
  EventHistoryRead history;
  // A failed read and a parse error both end in history.error, so one branch below handles them.
  // After a failed read the entries are empty.
  if (read.status == engine::FileRead::Status::Failed)
    history.error = read.error;
  else
    history = ParseEventHistory(read.bytes);
  for (const std::string& note : history.notes) Log::Warning(note);
  if (!history.error.empty()) {
    Log::Error("the event popup history cannot be read (" + history.error +
               "); it is set aside and the popups start over");
    if (const auto aside = engine::MoveFileAside(file, "unreadable"); !aside)
      Log::Error("the unreadable event popup history stays in place: " + aside.error);
  }
  diReadHistory() = std::move(history.entries);
  return true;
}

bool LumoEventPopupHistoryFileManager::CreateSaveHistoryList(
    const std::vector<LumoEventPopupHistory>& lstHistorys) {
  // Ids that are not in the list keep their entries, so the map grows from answer to answer. If an
  // id occurs twice in the list, the later entry wins.
  for (const LumoEventPopupHistory& entry : lstHistorys)
    diSaveHistory().insert_or_assign(entry.GetEventID(), entry);
  return true;
}

bool LumoEventPopupHistoryFileManager::SaveEventHistoryFile() {
  const engine::Done written =
      engine::WriteFileDurably(FilePath(), FormatEventHistory(diSaveHistory()));
  if (!written) Log::Error("the event popup history was not saved: " + written.error);
  return written.ok;
}

bool LumoEventPopupHistoryFileManager::EraseHistory() {
  diReadHistory().clear();
  diSaveHistory().clear();
  std::error_code ec;
  std::filesystem::remove(FilePath(), ec);
  if (ec)
    Log::Error("the event popup history stays in " + FilePath().string() + ": " + ec.message());
  return !ec;
}

}  // namespace Lumora::Util::EventPopup
