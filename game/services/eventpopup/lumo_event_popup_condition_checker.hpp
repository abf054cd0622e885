#pragma once
// Whether one event may be shown now: the period, language, repeat rule and first-launch
// checks, then the country and installed-app targeting when the event has conditions.
// Building a checker reloads the display history from its file.
#include <nlohmann/json.hpp>
#include <optional>

#include "game/services/eventpopup/event_popup_rules.hpp"
#include "game/services/eventpopup/lumo_event_popup_info.hpp"
#include "game/services/eventpopup/lumo_event_popup_user_data.hpp"

namespace Lumora::Util::EventPopup {

class LumoEventPopupConditionChecker {
 public:
  LumoEventPopupConditionChecker(const LumoEventPopupInfo& eventPopup,
                                 const LumoEventPopupUserData& userData);

  // Every check runs; a failure of the installed-app query reaches the caller.
  [[nodiscard]] bool IsValidShow() const;
  [[nodiscard]] const EventPopupChecks& LastChecks() const { return checks_; }

  const LumoEventPopupInfo& eventPopupInfo;
  const LumoEventPopupUserData& eventPopupUserData;
  std::optional<nlohmann::json> joEventPopupConditions;

 private:
  mutable EventPopupChecks checks_;
};

// The device's side of the checks: the clock and locale of `userData`, the stored first
// launch, the application's test mode and the installed-app query of the native bridge.
[[nodiscard]] EventPopupDevice DeviceFacts(const LumoEventPopupUserData& userData);

}  // namespace Lumora::Util::EventPopup
