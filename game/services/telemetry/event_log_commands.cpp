/*
 * Registers four automation commands that start event sends and report on their progress. One
 * starts the sends and returns without waiting for them; the others read the failed-event store
 * and the sender's records of taken events and ended requests. Those records drop their oldest
 * entries, so a position counts the dropped ones too and stays valid as the record moves on. A
 * reader passes the "next" of one answer as the "since" of its following request.
 */
#include "game/services/telemetry/event_log_commands.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/text/ascii.hpp"
#include "engine/tooling/automation_extensions.hpp"
#include "game/services/app/lumo_application.hpp"
#include "game/services/telemetry/failed_event_store.hpp"
#include "game/services/telemetry/lumo_log_sender.hpp"

namespace Lumora::Util {
namespace {

using Json = engine::AutomationExtension::Json;

constexpr std::int64_t kMaxCount = 100000;
constexpr std::size_t kMaxPrefix = 40;

// Both bounds are inclusive. An absent key gives the fallback unchecked, while a present one of
// the wrong type or range is refused by an exception, so no handler continues with a corrected
// value.
std::int64_t WholeNumber(const Json& request, const char* key, std::int64_t fallback,
                         std::int64_t low, std::int64_t high) {
  if (!request.contains(key)) return fallback;
  const Json& value = request[key];
  if (!value.is_number_integer() || value.get<std::int64_t>() < low ||
      value.get<std::int64_t>() > high)
    throw engine::AutomationRefusal(std::string("\"") + key + "\" must be a whole number from " +
                                    std::to_string(low) + " to " + std::to_string(high));
  return value.get<std::int64_t>();
}

std::string Prefix(const Json& request) {
  if (!request.contains("prefix")) return "auto_event_";
  const Json& value = request["prefix"];
  const auto allowed = [](char c) { return engine::IsAsciiAlnum(c) || c == '_'; };
  // A prefix that is not a string becomes empty here, so the length check below refuses it with
  // the same message.
  const std::string text = value.is_string() ? value.get<std::string>() : std::string();
  if (text.empty() || text.size() > kMaxPrefix || !std::all_of(text.begin(), text.end(), allowed))
    throw engine::AutomationRefusal("\"prefix\" must be 1 to 40 letters, digits or '_'");
  return text;
}

Json LogEvents(const Json& request, engine::AutomationContext&) {
  const std::int64_t count = WholeNumber(request, "count", 1, 1, kMaxCount);
  const std::int64_t first = WholeNumber(request, "first", 0, 0, INT32_MAX);
  const std::string prefix = Prefix(request);
  LumoApplication* host = LumoApplication::Instance();
  // With prefix "p_", first 5 and count 3 this starts p_5, p_6 and p_7, whose "seq" values are 5,
  // 6 and 7.
  for (std::int64_t i = 0; i < count; ++i) {
    const std::int64_t number = first + i;
    host->StartRoutine(LumoLogSender::SendEventLog(prefix + std::to_string(number),
                                                   AnalyticsParams{{"seq", number}}));
  }
  // Counts the routines started, not the events stored or delivered; the other commands tell how
  // those fare.
  return Json{{"started", count}};
}

Json EventLogState(const Json&, engine::AutomationContext&) {
  FailedEventStore& store = FailedEventStore::Instance();
  // Open comes before the counts, so that they are asked of the store at the path the sender uses.
  store.Open(LumoLogSender::failedEventFilePath());
  return Json{{"stored", store.Count()},
              {"inFlight", store.InFlight()},
              {"dropped", store.Dropped()},
              {"file", LumoLogSender::failedEventFilePath()}};
}

Json EventsTaken(const Json& request, engine::AutomationContext&) {
  const auto& taken = LumoLogSender::takenEvents();
  const std::size_t dropped = LumoLogSender::droppedTakenEvents();
  // With 10 names dropped and 5 kept, the positions held are 10 to 14 and end is 15. A request
  // since 7 then gets all five names, missed 3 and next 15. Since may equal end, so a reader that
  // is up to date gets an empty list, not a refusal.
  const std::size_t end = dropped + taken.size();
  const auto since =
      static_cast<std::size_t>(WholeNumber(request, "since", 0, 0, static_cast<std::int64_t>(end)));
  Json list = Json::array();
  for (std::size_t i = std::max(since, dropped); i < end; ++i) list.push_back(taken[i - dropped]);
  // Names asked for after they were dropped are counted, so that a reader knows its list
  // has a gap.
  return Json{{"events", list}, {"missed", dropped > since ? dropped - since : 0}, {"next", end}};
}

}  // namespace

// Positions work as in EventsTaken, but no "missed" is answered. A reader can derive it: with 4
// posts dropped, 2 kept and since 1, next is 6, and 6 less the 2 posts listed is 4, so 3 were
// lost.
Json EventsPosted(const Json& request, engine::AutomationContext&) {
  const auto& posts = LumoLogSender::posts();
  const std::size_t dropped = LumoLogSender::droppedPosts();
  const std::int64_t since =
      WholeNumber(request, "since", 0, 0, static_cast<std::int64_t>(dropped + posts.size()));
  Json list = Json::array();
  for (std::size_t i = std::max<std::size_t>(static_cast<std::size_t>(since), dropped);
       i < dropped + posts.size(); ++i) {
    const LumoLogPost& post = posts[i - dropped];
    list.push_back(Json{{"events", post.events},
                        {"status", post.status},
                        {"error", post.error},
                        {"delivered", post.delivered}});
  }
  return Json{{"posts", list}, {"next", dropped + posts.size()}};
}

// The key list in each registration matches what its handler reads from the request; keep the two
// in step.
void RegisterEventLogCommands() {
  engine::AutomationExtensions::Register(
      {"log_events",
       R"({"cmd":"log_events","count":N,"prefix":"p_","first":K}: N sends of events p_K...)",
       {"count", "prefix", "first"},
       LogEvents});
  engine::AutomationExtensions::Register(
      {"event_log", R"({"cmd":"event_log"}: events stored and in flight)", {}, EventLogState});
  engine::AutomationExtensions::Register(
      {"events_taken",
       R"({"cmd":"events_taken","since":N}: the events on disk for sending, from the Nth on)",
       {"since"},
       EventsTaken});
  engine::AutomationExtensions::Register(
      {"events_posted",
       R"({"cmd":"events_posted","since":N}: the event-log requests that ended, with their )"
       R"(events and answers)",
       {"since"},
       EventsPosted});
}

}  // namespace Lumora::Util
