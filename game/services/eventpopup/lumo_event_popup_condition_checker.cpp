/*
 * Joins the pure event rules to the running app. Constructing a checker reloads the shared display
 * history, and IsValidShow then gathers the device's facts, runs CheckEvent on the event's
 * original JSON and logs the notes.
 */
#include "game/services/eventpopup/lumo_event_popup_condition_checker.hpp"

#include "engine/core/log.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/services/app/lumo_application.hpp"
#include "game/services/eventpopup/lumo_event_popup_history_file_manager.hpp"
#include "game/services/platform/lumo_native_manager.hpp"

namespace Lumora::Util::EventPopup {

EventPopupDevice DeviceFacts(const LumoEventPopupUserData& userData) {
  EventPopupDevice device;
  device.now = userData.presentDateTime;
  device.countryCode = userData.countryCode;
  device.languageCode = userData.languageCode;
  // Left unset when no first launch is stored; the first-launch check then passes.
  if (engine::Prefs::HasKey(LumoApplication::kFirstOpenTimeKey))
    device.firstOpenTime = engine::Prefs::GetString(LumoApplication::kFirstOpenTimeKey);
  // Without a platform object, test mode counts as off.
  ILumoApplication* platform = LumoApplication::Instance()->application;
  device.testMode = platform && platform->IsTestModeNonMessage();
  device.isAppInstalled = [](const std::string& scheme) {
    return LumoNativeManager::DetectAppInstalled(scheme);
  };
  return device;
}

// The checker keeps references to both arguments, so they must outlive it.
LumoEventPopupConditionChecker::LumoEventPopupConditionChecker(
    const LumoEventPopupInfo& eventPopup, const LumoEventPopupUserData& userData)
    : eventPopupInfo(eventPopup), eventPopupUserData(userData) {
  if (const auto& condition = eventPopup.jtEventPopupCondition()) {
    if (condition->is_object())
      joEventPopupConditions = *condition;
    else
      engine::Log::Warning("\"condition\" of event \"" + eventPopup.EventId() +
                           "\" is not an object and is not used");
  }
  // IsValidShow reads the history this call loads and does not reload it itself.
  LumoEventPopupHistoryFileManager::ReadEventHistoryFile();
}

bool LumoEventPopupConditionChecker::IsValidShow() const {
  EventPopupDevice device = DeviceFacts(eventPopupUserData);
  // If the installed-app query throws, the assignment does not happen and LastChecks() still
  // returns the previous result.
  checks_ = CheckEvent(eventPopupInfo.joEventPopupOrigin,
                       LumoEventPopupHistoryFileManager::diReadHistory(), device);
  for (const std::string& note : checks_.notes)
    engine::Log::Info("event \"" + eventPopupInfo.EventId() + "\": " + note);
  return checks_.Valid();
}

}  // namespace Lumora::Util::EventPopup
