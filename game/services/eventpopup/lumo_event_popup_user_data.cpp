/*
 * Takes one snapshot of the clock, the locale's country and the device language. An unknown value
 * does not stop it: a country query that throws is logged and leaves the code empty, and a
 * language without a code becomes an empty string.
 */
#include "game/services/eventpopup/lumo_event_popup_user_data.hpp"

#include <exception>

#include "engine/core/log.hpp"
#include "engine/platform/platform.hpp"
#include "game/services/platform/language.hpp"
#include "game/services/platform/lumo_native_manager.hpp"

namespace Lumora::Util::EventPopup {

LumoEventPopupUserData LumoEventPopupUserData::FromDevice() {
  LumoEventPopupUserData data;
  data.presentDateTime = engine::DateTime::Now();
  try {
    data.countryCode = LumoNativeManager::GetCountryCodeFromNative();
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("[Exception] the locale's country is unknown: ") + e.what());
  }
  data.languageCode = LanguageCode::GetCode(engine::Platform::systemLanguage()).value_or("");
  return data;
}

}  // namespace Lumora::Util::EventPopup
