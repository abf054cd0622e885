#pragma once
// The event popups' display history in "event_history.json" of the app data folder: read
// into diReadHistory before every check, written whole (never torn) after every answer.
#include <filesystem>
#include <vector>

#include "game/services/eventpopup/lumo_event_popup_history.hpp"

namespace Lumora::Util::EventPopup {

// The run's history: as last read from its file, and what this run will write.
struct EventPopupHistoryState {
  EventHistoryMap diReadHistory;
  EventHistoryMap diSaveHistory;

  bool operator==(const EventPopupHistoryState&) const = default;
};

class LumoEventPopupHistoryFileManager {
 public:
  LumoEventPopupHistoryFileManager() = delete;

  static constexpr const char* strEventHistoryFileName = "event_history.json";

  [[nodiscard]] static std::filesystem::path FilePath();
  [[nodiscard]] static EventHistoryMap& diReadHistory();
  [[nodiscard]] static EventHistoryMap& diSaveHistory();

  // False when there is no file (the history read before stays). A file that cannot be
  // read is set aside with a log line and counts as an empty history.
  static bool ReadEventHistoryFile();
  // Each entry replaces one of the same id in diSaveHistory.
  static bool CreateSaveHistoryList(const std::vector<LumoEventPopupHistory>& lstHistorys);
  // Writes all of diSaveHistory; false (with a log line) when the disk refused it, and the
  // file on disk is then the one before.
  static bool SaveEventHistoryFile();
  // Forgets the history, in memory and on disk (the file removed); false when the file
  // stays (logged).
  static bool EraseHistory();
};

}  // namespace Lumora::Util::EventPopup
