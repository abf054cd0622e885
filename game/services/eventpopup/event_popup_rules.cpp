#include "game/services/eventpopup/event_popup_rules.hpp"

#include <algorithm>
#include <cctype>
#include <limits>
#include <stdexcept>

#include "engine/json/json_reader.hpp"
#include "game/services/patcher/patch_data_format.hpp"

namespace Lumora::Util::EventPopup {
namespace {

using json = nlohmann::json;
using engine::DateTime;

// The pattern's moment, or the earliest one when the text does not parse.
DateTime ParseOrEarliest(std::string_view text) {
  return DateTime::ParseExact(text, kEventTimeFormat).value_or(DateTime::MinValue());
}

// The id is compared as text, so an event sent with the number 42 finds the entry stored under
// "42". The pointer refers into `history` and is good only while that entry stays in the map.
const LumoEventPopupHistory* EntryFor(const json& event, const EventHistoryMap& history) {
  const json* id = Member(event, "event_id");
  if (!id) return nullptr;
  const auto found = history.find(TextOf(id));
  return found == history.end() ? nullptr : &found->second;
}

// Gives an empty text when "expose" or its "type" is missing; that matches none of the known
// rules, so such an event has no repeat limit.
std::string ExposeType(const json& event) {
  const json* expose = Member(event, "expose");
  return expose ? TextOf(Member(*expose, "type")) : std::string();
}

// Whether the list (or a single text) holds `code` exactly.
// A country list written as one text ("KR" where ["KR"] is meant) is read as a list of that
// one code: operators do write it so, and reading it as no list would show an event meant for
// one country everywhere (or hide it everywhere).
bool ListHolds(const json& list, std::string_view code) {
  // A value that is not a list is compared whole, so "KR" and ["KR"] mean the same. The comparison
  // is case-sensitive.
  if (!list.is_array()) return TextOf(&list) == code;
  return std::any_of(list.begin(), list.end(),
                     [&](const json& entry) { return TextOf(&entry) == code; });
}

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char can hold for bytes outside ASCII.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "marulo", "marulo:" and "marulo://" all name the scheme "marulo".
std::string SchemeName(std::string_view setting) {
  // Without a colon, find returns npos and substr keeps the whole text.
  const auto colon = setting.find(':');
  return Lower(setting.substr(0, colon));
}

// Hours are widened to 64 bits before the multiplication. A moment past the calendar's end becomes
// the latest one instead of an exception, which keeps the checks free of throws.
DateTime HoursLater(const DateTime& now, int hours) {
  try {
    return now.AddSeconds(std::int64_t{hours} * 3600);
  } catch (const std::out_of_range&) {
    return DateTime::MaxValue();
  }
}

}  // namespace

// A JSON null counts as no value here, so a member that is present but null reads the same as a
// missing one.
std::string TextOf(const json* value) {
  if (!value || value->is_null()) return {};
  return Patcher::JsonText(*value);
}

// The result points into `object` and must not outlive it. A member whose value is null still
// gives a non-null pointer, so a test of the pointer alone asks whether the key exists.
const json* Member(const json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

// Both dates must be present, even when a history entry is about to replace the start. For an
// event that began on the 1st and was answered at 14:00 with a one-hour delay, the entry says
// 15:00: at 14:30 the check fails, at 15:00 it passes.
bool CheckConditionPeriod(const json& event, const EventHistoryMap& history, const DateTime& now) {
  const json* startText = Member(event, "start_date");
  const json* endText = Member(event, "end_date");
  if (!startText || !endText) return false;
  // The fallback to the earliest moment works in opposite directions: an unreadable start counts
  // as already reached, while an unreadable end counts as already over and hides the event.
  DateTime start = ParseOrEarliest(TextOf(startText));
  const DateTime end = ParseOrEarliest(TextOf(endText));
  if (const LumoEventPopupHistory* entry = EntryFor(event, history))
    start = ParseOrEarliest(entry->GetEventNextTime());
  // The end is exclusive and is tested against the event's own date, so a next time later than the
  // end never brings the event back.
  if (now >= end) return false;
  return now >= start;
}

// Entries are tried in order by their first two characters, so "en-US" matches the code "en". An
// entry that cannot be a code ends the search with a yes, whatever follows it; an empty list
// matches no language.
bool CheckConditionLanguage(const json& event, std::string_view languageCode,
                            std::vector<std::string>& notes) {
  const json* languages = Member(event, "language");
  if (!languages || !languages->is_array()) {
    notes.emplace_back("\"language\" is not a list; the event is shown in every language");
    return true;
  }
  for (const json& entry : *languages) {
    // A language code is a text; a number or an object in the list is a list that cannot be
    // read, handled as a too-short entry is: noted, and the event shown in every language.
    if (!entry.is_string() || entry.get_ref<const std::string&>().size() < 2) {
      notes.push_back("\"language\" entry " + entry.dump() + " is not a language code");
      return true;
    }
    if (std::string_view(entry.get_ref<const std::string&>()).substr(0, 2) == languageCode)
      return true;
  }
  return false;
}

// An event without history has not been answered yet and passes whatever its count says.
// Afterwards the stored count decides for "times" and "until_ok"; for other types the next time in
// CheckConditionPeriod is the only brake.
bool CheckConditionExpose(const json& event, const EventHistoryMap& history) {
  const LumoEventPopupHistory* entry = EntryFor(event, history);
  if (!entry) return true;
  const std::string type = ExposeType(event);
  if (type == "times" || type == "until_ok") return entry->GetEventExposeValue() > 0;
  return true;
}

// A missing or unreadable first launch becomes the earliest moment, so the quiet time counts as
// long past. With a first launch at 23:30, events start at 01:30 the next day.
bool CheckConditionFirstOpenTime(const EventPopupDevice& device) {
  if (device.testMode) return true;
  const DateTime first =
      device.firstOpenTime ? ParseOrEarliest(*device.firstOpenTime) : DateTime::MinValue();
  // Compared by ticks alone, as both are local wall-clock times. `now` is the moment the
  // evaluation of the list began, not a fresh clock read: one list is judged at one moment,
  // so events on either side of the two-hour mark cannot be judged at different moments
  // (the difference is a few milliseconds).
  return device.now >= HoursLater(first, kFirstLaunchQuietHours);
}

// "allowed_country" takes precedence: when it is present, "restricted_country" is not looked at.
// With neither, every country passes.
bool CheckConditionCountry(const json& conditions, std::string_view countryCode) {
  if (const json* allowed = Member(conditions, "allowed_country"))
    return ListHolds(*allowed, countryCode);
  if (const json* restricted = Member(conditions, "restricted_country"))
    return !ListHolds(*restricted, countryCode);
  return true;
}

// The rule applies only when both "installed" and "check_scheme" are present and the rule's text
// is exactly "intalled" or "not"; otherwise the event passes. Without a query function the app
// counts as absent, which satisfies "not".
bool CheckConditionAppInstalled(const json& conditions, const EventPopupDevice& device) {
  const json* installed = Member(conditions, "installed");
  const json* scheme = Member(conditions, "check_scheme");
  if (!installed || !scheme) return true;
  const std::string rule = TextOf(installed);
  // A rule with no effect does not ask the device: the answer would be thrown away, and the
  // question is a call into the system that can fail and end the evaluation.
  if (rule != "intalled" && rule != "not") return true;
  const bool present = device.isAppInstalled && device.isAppInstalled(TextOf(scheme));
  return rule == "intalled" ? present : !present;
}

// The calls do not stop at the first failure, so the result shows all the reasons an event is held
// back. The installed-app query is the one step here that may throw, and then no result is
// returned.
EventPopupChecks CheckEvent(const json& event, const EventHistoryMap& history,
                            const EventPopupDevice& device) {
  EventPopupChecks checks;
  checks.period = CheckConditionPeriod(event, history, device.now);
  checks.language = CheckConditionLanguage(event, device.languageCode, checks.notes);
  checks.expose = CheckConditionExpose(event, history);
  checks.firstLaunch = CheckConditionFirstOpenTime(device);
  const json* conditions = Member(event, "condition");
  // Without a "condition" object, `country` and `installed` keep their initial true and do not
  // affect Valid().
  if (conditions && conditions->is_object()) {
    checks.country = CheckConditionCountry(*conditions, device.countryCode);
    checks.installed = CheckConditionAppInstalled(*conditions, device);
  }
  return checks;
}

// Reads the count left from the history if the event has an entry, otherwise from the event's own
// "expose" value, so a later change of that value on the server does not reset an event already
// answered. With "times" and a value of 3, successive answers store 2, 1 and 0, and at 0
// CheckConditionExpose hides the event. `readHistory` is not changed.
LumoEventPopupHistory NextHistoryEntry(const json& event, bool isOK, const DateTime& now,
                                       const EventHistoryMap& readHistory) {
  const std::string type = ExposeType(event);
  // Stays at `now` for a type not handled below, which sets no waiting time.
  DateTime next = now;
  std::int64_t value = 0;
  if (const LumoEventPopupHistory* entry = EntryFor(event, readHistory)) {
    value = entry->GetEventExposeValue();
  } else if (const json* expose = Member(event, "expose")) {
    value = Patcher::JsonInteger(Member(*expose, "value") ? *Member(*expose, "value") : json())
                .value_or(0);
  }
  if (type == "times") {
    next = HoursLater(now, eventPopupDelayNextTimeHour);
    value -= 1;
  } else if (type == "until_ok") {
    next = HoursLater(now, eventPopupDelayNextTimeHour);
    // Closing keeps the count, so the event returns after the delay as long as the count is above
    // zero; accepting sets it to zero and ends the repeats.
    if (isOK) value = 0;
  } else if (type == "period") {
    next = HoursLater(now, eventPopupExposePeriod);
  }
  // The history file keeps 32-bit counts; a larger count from the server is held at the
  // limit rather than wrapped round to a negative one (which would end a counted rule).
  value = std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max());
  return {TextOf(Member(event, "event_id")), next.Format(kEventTimeFormat).value_or(""),
          static_cast<std::int32_t>(value)};
}

std::optional<std::string> LinkScheme(std::string_view link) {
  const auto colon = link.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  const std::string_view scheme = link.substr(0, colon);
  if (!std::isalpha(static_cast<unsigned char>(scheme.front()))) return std::nullopt;
  for (const char c : scheme)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
      return std::nullopt;
  return Lower(scheme);
}

EventLinkChoice ChooseEventLink(const json& event, std::string_view selfURLScheme,
                                const std::vector<std::string>& allowedSchemes,
                                const std::function<bool(const std::string&)>& isAppInstalled) {
  EventLinkChoice choice;
  const std::string url = TextOf(Member(event, "url"));
  if (url.empty()) return choice;
  // The app's own link is one whose scheme is the app's: a web page that merely mentions
  // the scheme in its path or query ("https://www.marulo.example/...") is a web page.
  const std::string ownScheme = Lower(SchemeName(selfURLScheme));
  if (!ownScheme.empty() && LinkScheme(url) == ownScheme) {
    choice.kind = EventLinkChoice::Kind::SelfLink;
    choice.link = url;
    return choice;
  }
  choice.link = url;
  choice.type = "url";
  const json* conditions = Member(event, "condition");
  const json* scheme = conditions ? Member(*conditions, "check_scheme") : nullptr;
  if (scheme && Member(*conditions, "run_installed_app") && isAppInstalled &&
      isAppInstalled(TextOf(scheme))) {
    choice.link = TextOf(scheme);
    choice.type = "scheme";
  }
  const std::optional<std::string> linkScheme = LinkScheme(choice.link);
  const bool allowed =
      linkScheme &&
      (*linkScheme == "http" || *linkScheme == "https" ||
       (!selfURLScheme.empty() && *linkScheme == SchemeName(selfURLScheme)) ||
       std::any_of(allowedSchemes.begin(), allowedSchemes.end(),
                   [&](const std::string& s) { return SchemeName(s) == *linkScheme; }));
  if (!allowed) {
    choice.kind = EventLinkChoice::Kind::Refused;
    choice.reason = linkScheme ? "its scheme \"" + *linkScheme + "\" is not one the app opens"
                               : "it does not start with a scheme";
    return choice;
  }
  choice.kind = EventLinkChoice::Kind::Open;
  return choice;
}

// A problem with the text as a whole sets `error` and leaves the entries empty, while a bad entry
// is skipped with a note and the others are kept.
EventHistoryRead ParseEventHistory(std::string_view text) {
  EventHistoryRead read;
  // Checked before parsing, so an oversized text costs no parsing time or memory.
  if (text.size() > kMaxHistoryBytes) {
    read.error = "the history file is larger than " + std::to_string(kMaxHistoryBytes) + " bytes";
    return read;
  }
  const engine::JsonRead parsed = engine::ReadJson(text);
  if (!parsed) {
    read.error = parsed.error;
    return read;
  }
  const json* list = Member(*parsed.value, "event_history");
  if (!list || !list->is_array()) {
    read.error = "\"event_history\" is not a list";
    return read;
  }
  for (const json& item : *list) {
    // These lookups are harmless for an item that is not an object, as Member then returns null;
    // the chain below reports that case first.
    const json* id = Member(item, "event_id");
    const json* next = Member(item, "next_time");
    const json* value = Member(item, "expose_value");
    const auto number = value ? Patcher::JsonInteger(*value) : std::nullopt;
    std::string problem;
    // The first matching problem is the one reported. Once the chain finds none, `id`, `next` and
    // `number` are known to be usable, which the lines after it depend on.
    if (!item.is_object())
      problem =
          "an entry is not an object: " + item.dump(-1, ' ', false, json::error_handler_t::replace);
    // The game writes both as texts; a number there was written by no version of the game,
    // so the entry is left out (and noted) rather than guessed at.
    else if (!id || !id->is_string())
      problem = "\"event_id\" is not a text";
    else if (!next || !next->is_string())
      problem = "\"next_time\" is not a text";
    else if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
             *number > std::numeric_limits<std::int32_t>::max())
      problem = "\"expose_value\" is not a 32-bit integer";
    if (!problem.empty()) {
      read.notes.push_back("Make event history exception : " + problem);
      continue;
    }
    const std::string key = id->get<std::string>();
    read.entries.insert_or_assign(key, LumoEventPopupHistory(key, next->get<std::string>(),
                                                             static_cast<std::int32_t>(*number)));
  }
  return read;
}

// Uses ordered_json because the plain json type sorts its keys, while this one writes them in the
// order they are set. The replace handler substitutes invalid UTF-8 instead of throwing, so one
// damaged id cannot stop the whole history from being written.
std::string FormatEventHistory(const EventHistoryMap& entries) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& [id, entry] : entries) {
    nlohmann::ordered_json item;
    item["event_id"] = entry.GetEventID();
    item["next_time"] = entry.GetEventNextTime();
    item["expose_value"] = entry.GetEventExposeValue();
    list.push_back(std::move(item));
  }
  nlohmann::ordered_json root;
  root["event_history"] = std::move(list);
  return root.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace Lumora::Util::EventPopup
