// Feeds arbitrary bytes, read as a JSON list of events and a history file, to the event
// popups' checks, the entry an answer writes and the link choice: none may throw, and an
// opened link always has a scheme the app allows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/json/json_reader.hpp"
#include "game/services/eventpopup/event_popup_rules.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Lumora::Util::EventPopup;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // Everything after the first NUL is the history file.
  const std::size_t split = input.find('\0');
  const engine::JsonRead events = engine::ReadJson(input.substr(0, split));
  if (!events || !events.value->is_array()) return 0;
  const EventHistoryMap history = split == std::string_view::npos
                                      ? EventHistoryMap{}
                                      : ParseEventHistory(input.substr(split + 1)).entries;

  EventPopupDevice device;
  device.now = *engine::DateTime::FromParts(2027, 1, 15, 12);
  device.countryCode = "KR";
  device.languageCode = "ko";
  device.firstOpenTime = "20270115100000";
  device.isAppInstalled = [](const std::string& scheme) { return scheme.size() % 2 == 0; };
  const std::vector<std::string> allowed{"market"};
  for (const nlohmann::json& event : *events.value) {
    (void)CheckEvent(event, history, device).Valid();
    for (const bool isOK : {true, false}) {
      const LumoEventPopupHistory entry = NextHistoryEntry(event, isOK, device.now, history);
      if (!entry.GetEventNextTime().empty() && entry.GetEventNextTime().size() != 14) std::abort();
    }
    const EventLinkChoice choice = ChooseEventLink(event, "marulo", allowed, device.isAppInstalled);
    if (choice.kind == EventLinkChoice::Kind::Open) {
      const auto scheme = LinkScheme(choice.link);
      if (!scheme ||
          (*scheme != "http" && *scheme != "https" && *scheme != "marulo" && *scheme != "market"))
        std::abort();
    }
  }
  return 0;
}
