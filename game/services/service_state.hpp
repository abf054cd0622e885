#pragma once
// What the game's services learned and decided in this process: the patcher's version
// text and patch data, the settings record and the decisions drawn from it, the content
// language, and the event log's header facts and records. The services reach it through
// their own names (LumoPatchDataContainer::joAppInfo(), LumoLanguageManager::
// contentslLanguage(), ...); stores with a file or a worker behind them stay outside.
//
//   CurrentServiceState() = ServiceState{};   // as a new process starts
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/system_language.hpp"
#include "game/services/app/lumo_project_app_settings.hpp"
#include "game/services/eventpopup/lumo_event_popup_history.hpp"
#include "game/services/patcher/lumo_dlc_info.hpp"
#include "game/services/telemetry/lumo_log_sender.hpp"

namespace Lumora::Util {

struct PatcherRunState {
  std::string strVersionFileText;
  bool isPatchDone = false;
  bool isStoppedForGood = false;
  std::optional<nlohmann::json> joAppInfo;
  std::optional<nlohmann::json> joCdnListData;
  std::optional<std::vector<nlohmann::json>> joEventListData;
  std::optional<std::vector<Patcher::LumoDLCInfo>> lstDLCInfo;
  std::string strAppNotice;
  std::int32_t nAppVersion = 1;

  bool operator==(const PatcherRunState&) const = default;
};

struct AppSettingsState {
  std::optional<EngineEditor::LumoProjectAppSettings> record;
  bool loadedFromResource = false;
  EngineEditor::DeviceType deviceType = EngineEditor::DeviceType::Unknown;
  std::string patcherUrl;

  bool operator==(const AppSettingsState&) const = default;
};

// What the Android application learned at its start: the downloaded content's folder and
// the link the app was opened with.
struct AndroidAppState {
  std::string dataPath;
  std::string deepLinkURL;

  bool operator==(const AndroidAppState&) const = default;
};

struct LanguageState {
  engine::SystemLanguage defaltLanguage = engine::SystemLanguage::English;
  std::vector<engine::SystemLanguage> usableLanguages = {
      engine::SystemLanguage::Korean, engine::SystemLanguage::English,
      engine::SystemLanguage::Portuguese, engine::SystemLanguage::Spanish};
  std::optional<engine::SystemLanguage> contentslLanguage;

  bool operator==(const LanguageState&) const = default;
};

// A record of at most a fixed count: the first entries are dropped past it and counted.
template <typename Entry>
struct KeptRecord {
  std::vector<Entry> kept;
  std::size_t dropped = 0;

  bool operator==(const KeptRecord&) const = default;
};

struct LogSenderState {
  bool userDataSetted = false;
  LumoLogUserData userData;
  KeptRecord<LumoLogPost> posts;
  KeptRecord<std::string> takenEvents;

  bool operator==(const LogSenderState&) const = default;
};

// The event popups' history: as last read from its file, and what this process will write.
struct EventPopupHistoryState {
  EventPopup::EventHistoryMap diReadHistory;
  EventPopup::EventHistoryMap diSaveHistory;

  bool operator==(const EventPopupHistoryState&) const = default;
};

struct ServiceState {
  PatcherRunState patcher;
  AppSettingsState settings;
  AndroidAppState android;
  LanguageState language;
  LogSenderState logSender;
  EventPopupHistoryState eventPopupHistory;

  bool operator==(const ServiceState&) const = default;
};

// The state of the current run; a new run starts from a new one.
[[nodiscard]] ServiceState& CurrentServiceState();

}  // namespace Lumora::Util
