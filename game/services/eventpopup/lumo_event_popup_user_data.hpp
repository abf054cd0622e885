#pragma once
// The facts about the device that one evaluation of the event list uses: the moment it
// started, the locale's country and the device's language.
#include <string>

#include "engine/calendar/date_time.hpp"

namespace Lumora::Util::EventPopup {

struct LumoEventPopupUserData {
  engine::DateTime presentDateTime;
  std::string countryCode;   // as the system gives it ("KR")
  std::string languageCode;  // of the device's language, two lower-case letters

  // Read now from the clock, the native bridge and the platform; a bridge that fails
  // leaves the country empty (logged), so country-restricted events are not shown.
  [[nodiscard]] static LumoEventPopupUserData FromDevice();
};

}  // namespace Lumora::Util::EventPopup
