// Feeds arbitrary bytes to the event popups' history reader: it must answer entries or an
// error and never throw, and what it reads must come back unchanged once written and read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/services/eventpopup/event_popup_rules.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Lumora::Util::EventPopup;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const EventHistoryRead first = ParseEventHistory(input);
  if (!first.error.empty() && !first.entries.empty()) std::abort();
  const EventHistoryRead second = ParseEventHistory(FormatEventHistory(first.entries));
  if (!second.error.empty() || !second.notes.empty() || second.entries != first.entries)
    std::abort();
  return 0;
}
