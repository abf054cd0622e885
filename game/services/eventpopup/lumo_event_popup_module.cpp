#include "game/services/eventpopup/lumo_event_popup_module.hpp"

#include <exception>

#include "engine/core/log.hpp"
#include "game/services/app/lumo_application.hpp"
#include "game/services/app/lumo_setting_app_infomation.hpp"
#include "game/services/eventpopup/event_popup_rules.hpp"
#include "game/services/eventpopup/lumo_event_popup_action.hpp"
#include "game/services/eventpopup/lumo_event_popup_condition_checker.hpp"
#include "game/services/eventpopup/lumo_event_popup_draw.hpp"
#include "game/services/eventpopup/lumo_event_popup_history_file_manager.hpp"
#include "game/services/patcher/lumo_patch_data_container.hpp"
#include "game/services/platform/lumo_native_manager.hpp"
#include "game/services/telemetry/lumo_log_sender.hpp"

namespace Lumora::Util::EventPopup {

using engine::Log;

namespace {

void SendEvent(std::string name, AnalyticsParams data) {
  LumoApplication::Instance()->StartRoutine(
      LumoLogSender::SendEventLog(std::move(name), std::move(data)));
}

// The installed-app query for a link choice: a bridge that fails counts as not installed.
bool InstalledOrNot(const std::string& scheme) {
  try {
    return LumoNativeManager::DetectAppInstalled(scheme);
  } catch (const std::exception& e) {
    Log::Warning(std::string("[Exception] the installed-app query failed: ") + e.what());
    return false;
  }
}

}  // namespace

LumoEventPopupModule::LumoEventPopupModule() {
  // Without a settings record both members stay empty. A caller can still change them before
  // ShowPopup, which copies them into the lists.
  if (const auto* settings = EngineEditor::LumoSettingAppInfomation::Instance()) {
    selfURLScheme = settings->AppURLScheme;
    allowedLinkSchemes = settings->eventLinkSchemes;
  }
  if (selfURLScheme.empty())
    Log::Warning("the app's URL scheme is not set; no event link counts as one into the app");
}

void LumoEventPopupModule::ShowPopup() {
  Lists& lists = *lists_;
  lists.selfURLScheme = selfURLScheme;
  lists.allowedLinkSchemes = allowedLinkSchemes;
  // The clock, country and language are read once here, so the events of this pass are all judged
  // against the same moment.
  lists.eventPopupUserData = LumoEventPopupUserData::FromDevice();
  const auto& events = Patcher::LumoPatchDataContainer::joEventListData();
  lists.joOrignEventList = events ? *events : std::vector<nlohmann::json>{};
  for (const nlohmann::json& event : lists.joOrignEventList) {
    try {
      LumoEventPopupInfo info(&event);
      const LumoEventPopupConditionChecker checker(info, lists.eventPopupUserData);
      if (checker.IsValidShow())
        lists.lstEventPopup.push_back(std::move(info));
      else
        lists.lstPromoEventPopup.push_back(std::move(info));
    } catch (const std::exception& e) {
      // An exception ends the pass: later events go into neither list, while those sorted before
      // it stay and can still be shown.
      Log::Error(std::string("Parsing json error : ") + e.what());
      break;
    }
  }
  DrawPopup();
}

void LumoEventPopupModule::DrawPopup() { DrawFirst(lists_); }

// The first valid event is offered; one that cannot be shown is passed over for this visit
// (it keeps its history and is judged again next time), so that a broken event never hides
// every event after it.
void LumoEventPopupModule::DrawFirst(const std::shared_ptr<Lists>& shared) {
  Lists& lists = *shared;
  lists.offering = !lists.lstEventPopup.empty();
  if (!lists.offering) return;
  lists.nShowIndex = 0;
  const LumoEventPopupInfo& shown = lists.lstEventPopup[lists.nShowIndex];
  const std::string eventId = shown.EventId();
  Log::Info("event popup \"" + eventId + "\" is shown");
  auto draw = std::make_shared<LumoEventPopupDraw>(shown.jtEventPopupDialog().value_or(nullptr));
  draw->onClickPopup.push_back([shared](bool isOK) { OnClickPopupBtnDefault(*shared, isOK); });
  draw->onClickPopup.push_back([shared](bool isOK) { SaveHistory(*shared, isOK); });
  std::weak_ptr<Lists> weak = shared;
  draw->onCannotShow = [weak, eventId](const std::string& why) {
    const std::shared_ptr<Lists> still = weak.lock();
    if (!still || still->lstEventPopup.empty() || still->lstEventPopup.front().EventId() != eventId)
      return;
    Log::Warning("event popup \"" + eventId + "\" cannot be shown (" + why +
                 "); the next valid one is offered");
    still->lstEventPopup.erase(still->lstEventPopup.begin());
    DrawFirst(still);
  };
  draw->DrawPopup();
}

void LumoEventPopupModule::OnClickPopupBtnDefault(Lists& lists, bool isOK) {
  if (lists.nShowIndex >= lists.lstEventPopup.size()) return;
  const LumoEventPopupInfo& shown = lists.lstEventPopup[lists.nShowIndex];
  const std::string eventId = shown.EventId();
  SendEvent("patcher_event",
            AnalyticsParams{{"event_id", eventId}, {"button", isOK ? "ok" : "close"}});
  if (!isOK) return;
  const EventLinkChoice choice = ChooseEventLink(shown.joEventPopupOrigin, lists.selfURLScheme,
                                                 lists.allowedLinkSchemes, InstalledOrNot);
  switch (choice.kind) {
    case EventLinkChoice::Kind::Nothing: return;
    case EventLinkChoice::Kind::SelfLink:
      if (LumoEventPopupAction::selfURLSchemeAction())
        LumoEventPopupAction::selfURLSchemeAction()(choice.link);
      return;
    case EventLinkChoice::Kind::Refused:
      Log::Warning("event \"" + eventId + "\": the link " + choice.link +
                   " is not opened: " + choice.reason);
      return;
    case EventLinkChoice::Kind::Open:
      // It leaves the game: a grown-up decides.
      LumoEventPopupAction::OpenOutsideAfterCheck(choice.link, [eventId, type = choice.type] {
        SendEvent("patcher_event_ok", AnalyticsParams{{"event_id", eventId}, {"type", type}});
      });
      return;
  }
}

void LumoEventPopupModule::SaveHistory(Lists& lists, bool isOK) {
  lists.offering = false;
  if (lists.nShowIndex >= lists.lstEventPopup.size()) return;
  const LumoEventPopupInfo shown = lists.lstEventPopup[lists.nShowIndex];
  lists.lstEventPopup.erase(lists.lstEventPopup.begin() +
                            static_cast<std::ptrdiff_t>(lists.nShowIndex));
  const EventHistoryMap& read = LumoEventPopupHistoryFileManager::diReadHistory();
  std::vector<LumoEventPopupHistory> entries{
      NextHistoryEntry(shown.joEventPopupOrigin, isOK, engine::DateTime::Now(), read)};
  for (const LumoEventPopupInfo& failed : lists.lstPromoEventPopup) {
    const auto found = read.find(failed.EventId());
    if (found != read.end()) entries.push_back(found->second);
  }
  LumoEventPopupHistoryFileManager::CreateSaveHistoryList(entries);
  LumoEventPopupHistoryFileManager::SaveEventHistoryFile();
}

}  // namespace Lumora::Util::EventPopup
