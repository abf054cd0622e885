/*
 * Holds a copy of one event's JSON and looks up four of its parts at construction, each stored as
 * a copy of its own. Later changes to the server's list do not reach it, and the accessors for
 * absent parts give an empty optional, not an error.
 */
#include "game/services/eventpopup/lumo_event_popup_info.hpp"

#include "engine/core/log.hpp"
#include "game/services/eventpopup/event_popup_rules.hpp"

namespace Lumora::Util::EventPopup {

LumoEventPopupInfo::LumoEventPopupInfo(const nlohmann::json* origin) {
  if (!origin || !origin->is_object()) {
    engine::Log::Warning("joOrigin is null");
    return;
  }
  // The copy has to come first, because the lookups below search joEventPopupOrigin and not the
  // argument.
  joEventPopupOrigin = *origin;
  auto part = [&](const char* key) -> std::optional<nlohmann::json> {
    if (const nlohmann::json* found = Member(joEventPopupOrigin, key)) return *found;
    return std::nullopt;
  };
  condition_ = part("condition");
  dialog_ = part("dialog");
  language_ = part("language");
  expose_ = part("expose");
}

std::optional<nlohmann::json> LumoEventPopupInfo::GetToken(const std::string& keyValue) const {
  if (const nlohmann::json* found = Member(joEventPopupOrigin, keyValue)) return *found;
  engine::Log::Info(keyValue + "is null / the event has no such member");
  return std::nullopt;
}

std::string LumoEventPopupInfo::EventId() const {
  return TextOf(Member(joEventPopupOrigin, "event_id"));
}

}  // namespace Lumora::Util::EventPopup
