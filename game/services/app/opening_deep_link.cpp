/*
 * Hands the platform object's link to the parser, or an empty text when the application or its
 * platform object is absent; an error from parsing passes through to the caller.
 */
#include "game/services/app/opening_deep_link.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "game/services/app/lumo_application.hpp"

namespace Lumora::Util {

LumoDeepLinkParser ParseOpeningDeepLink() {
  LumoApplication* app = LumoApplication::Instance();
  ILumoApplication* platform = app ? app->application : nullptr;
  if (!platform) {
    engine::Log::Info("deep link: the platform object is not set up yet; reading no link");
    return LumoDeepLinkParser(std::string_view());
  }
  return LumoDeepLinkParser(platform->GetDeeplinkURL());
}

}  // namespace Lumora::Util
