#pragma once
// The event popups' decisions, without side effects: whether an event from the server may
// be shown now (each check on its own, all of them run), the history entry an answer
// writes, which link an accepted popup opens, and the history file's text both ways.
// Nothing here throws except the installed-app question the caller supplies; text that
// cannot be used comes back with the reason, for the caller to log.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calendar/date_time.hpp"
#include "game/services/eventpopup/lumo_event_popup_history.hpp"

namespace Lumora::Util::EventPopup {

inline constexpr std::string_view kEventTimeFormat = "yyyyMMddHHmmss";
// Hours before an event of the "period" rule comes back.
inline constexpr int eventPopupExposePeriod = 3;
// Hours before an event of the "times" or "until_ok" rule comes back.
inline constexpr int eventPopupDelayNextTimeHour = 1;
// Hours after the first launch before any event is shown (outside test mode).
inline constexpr int kFirstLaunchQuietHours = 2;
// History files past this size are not parsed but count as unreadable, as a torn file does:
// a real one holds a few dozen entries, and parsing megabytes would hold up the menu.
inline constexpr std::size_t kMaxHistoryBytes = std::size_t{1} << 20;

// What the checks need of the device besides the event and its history.
struct EventPopupDevice {
  engine::DateTime now;                      // fixed when the evaluation starts
  std::string countryCode;                   // the locale's, as the system gives it
  std::string languageCode;                  // two lower-case letters
  std::optional<std::string> firstOpenTime;  // the stored first launch, "yyyyMMddHHmmss"
  bool testMode = false;
  // Whether an app is installed for the URL scheme; may throw, which ends the evaluation.
  std::function<bool(const std::string&)> isAppInstalled;
};

// Each check's answer for one event, in the order they are evaluated.
struct EventPopupChecks {
  bool period = false;
  bool language = false;
  bool expose = false;
  bool firstLaunch = false;
  bool country = true;             // true when the event has no conditions
  bool installed = true;           // true when the event has no conditions
  std::vector<std::string> notes;  // parts that could not be read; the check went on

  [[nodiscard]] bool Valid() const {
    return period && language && expose && firstLaunch && country && installed;
  }
};

// "start" <= now < "end"; a history entry's next time replaces "start".
[[nodiscard]] bool CheckConditionPeriod(const nlohmann::json& event, const EventHistoryMap& history,
                                        const engine::DateTime& now);
[[nodiscard]] bool CheckConditionLanguage(const nlohmann::json& event,
                                          std::string_view languageCode,
                                          std::vector<std::string>& notes);
[[nodiscard]] bool CheckConditionExpose(const nlohmann::json& event,
                                        const EventHistoryMap& history);
[[nodiscard]] bool CheckConditionFirstOpenTime(const EventPopupDevice& device);
[[nodiscard]] bool CheckConditionCountry(const nlohmann::json& conditions,
                                         std::string_view countryCode);
[[nodiscard]] bool CheckConditionAppInstalled(const nlohmann::json& conditions,
                                              const EventPopupDevice& device);

// Every check, none skipped; the targeting ones only when "condition" is an object.
[[nodiscard]] EventPopupChecks CheckEvent(const nlohmann::json& event,
                                          const EventHistoryMap& history,
                                          const EventPopupDevice& device);

// The entry an answer to the shown event writes: the next moment and the count left.
[[nodiscard]] LumoEventPopupHistory NextHistoryEntry(const nlohmann::json& event, bool isOK,
                                                     const engine::DateTime& now,
                                                     const EventHistoryMap& readHistory);

// What an accepted popup does with its link.
struct EventLinkChoice {
  enum class Kind { Nothing, SelfLink, Open, Refused };
  Kind kind = Kind::Nothing;
  std::string link;    // the link to open or hand to the app's own handler
  std::string type;    // "url" or "scheme" when opened
  std::string reason;  // why it is refused
};

// The rule for links: one whose scheme is the app's own goes to the app (an empty scheme
// matches nothing); any other opens only with a scheme of http, https, the app's own or
// one in `allowedSchemes` (compared without case). The installed app of "check_scheme"
// replaces the web page when the conditions ask for it.
[[nodiscard]] EventLinkChoice ChooseEventLink(
    const nlohmann::json& event, std::string_view selfURLScheme,
    const std::vector<std::string>& allowedSchemes,
    const std::function<bool(const std::string&)>& isAppInstalled);

// The scheme of a link (lower case), or nothing when it does not start with one.
[[nodiscard]] std::optional<std::string> LinkScheme(std::string_view link);

struct EventHistoryRead {
  EventHistoryMap entries;
  std::string error;               // the text as a whole is unusable; empty otherwise
  std::vector<std::string> notes;  // "Make event history exception : ..." per entry left out
};

// The later of two entries with the same id wins.
[[nodiscard]] EventHistoryRead ParseEventHistory(std::string_view text);
// {"event_history": [...]} as indented text, members in file order.
[[nodiscard]] std::string FormatEventHistory(const EventHistoryMap& entries);

// A string's characters, or the JSON text of any other value; "" for none.
[[nodiscard]] std::string TextOf(const nlohmann::json* value);
// The member, or nullptr when `object` is not an object or lacks it.
[[nodiscard]] const nlohmann::json* Member(const nlohmann::json& object, std::string_view key);

}  // namespace Lumora::Util::EventPopup
