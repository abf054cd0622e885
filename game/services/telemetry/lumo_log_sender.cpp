/*
 * Stores events on disk before posting them, so that a failed request delays them instead of
 * losing them. The overloads of SendEventLog all end in the one that takes a list: it fills the
 * header facts if they are not set yet, gives the batch to FailedEventStore, waits for the disk
 * and then for a free request place, and posts what the store hands out. Two guards in that
 * routine's frame, one for the batch and one for the request count, clean up however the routine
 * ends. Facts, records and the count live in the run's LogSenderState.
 */
#include "game/services/telemetry/lumo_log_sender.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/net/announced_request.hpp"
#include "engine/net/http_request.hpp"
#include "engine/platform/platform.hpp"
#include "engine/text/ascii.hpp"
#include "game/services/app/lumo_application.hpp"
#include "game/services/platform/lumo_native_manager.hpp"
#include "game/services/telemetry/event_log_app_facts.hpp"
#include "game/services/telemetry/event_log_json.hpp"
#include "game/services/telemetry/failed_event_store.hpp"
#include "game/services/telemetry/install_id.hpp"
#include "game/services/telemetry/time_checker.hpp"

namespace Lumora::Util {
namespace {

using engine::Log;
using Json = nlohmann::ordered_json;

int& RequestsInFlight() { return LumoLogSender::State().requestsInFlight; }

// A bridge that cannot answer leaves its fact empty; the send goes on.
template <typename Read>
std::string Asked(const char* what, Read read) {
  try {
    return read();
  } catch (const std::exception& e) {
    Log::Error(std::string("[Exception] LumoLogSender: cannot read the ") + what + ": " + e.what());
    return "";
  }
}

// Hands the batch's events back to the store, free for the next send, unless the server
// took them: after a failed answer, and when the send is stopped on the way (its host
// destroyed) as well.
class BatchInFlight {
 public:
  // An id of 0 means there is nothing to hand back, and the destructor then leaves the store
  // alone.
  explicit BatchInFlight(std::uint64_t id) : id_(id) {}
  ~BatchInFlight() {
    if (id_ != 0) FailedEventStore::Instance().Failed(id_);
  }
  // A copy would hand the same batch back a second time.
  BatchInFlight(const BatchInFlight&) = delete;
  BatchInFlight& operator=(const BatchInFlight&) = delete;
  // The id becomes 0 in the same step, so the destructor does not report a delivered batch as
  // failed.
  void Delivered() { FailedEventStore::Instance().Delivered(std::exchange(id_, 0)); }
  [[nodiscard]] std::uint64_t id() const { return id_; }

 private:
  std::uint64_t id_;
};

// Counts a request as in flight for as long as its send lives.
class RequestSlot {
 public:
  // Destroying a stopped routine's frame runs the destructor too, so an abandoned send gives its
  // place back. Without that, four abandoned sends would hold up the later ones for the rest of
  // the run.
  RequestSlot() { ++RequestsInFlight(); }
  ~RequestSlot() { --RequestsInFlight(); }
  RequestSlot(const RequestSlot&) = delete;
  RequestSlot& operator=(const RequestSlot&) = delete;
};

}  // namespace

LogSenderState& LumoLogSender::State() { return engine::RunState<LogSenderState>(); }

void LumoLogSender::SendApplicationEvents() {
  // The lambda captures nothing and is no coroutine itself: name and data move into SendEventLog's
  // by-value parameters, which live in that routine's frame across its waits.
  LumoApplication::SetEventSender(
      [](std::string eventName, std::optional<AnalyticsParams> data) -> engine::Routine {
        return SendEventLog(std::move(eventName), std::move(data));
      });
}

void LumoLogSender::SetUserData() {
  LumoLogUserData facts;
  const bool android = EventLogAppFacts::RunsOnAndroid();
  const bool tablet = EventLogAppFacts::IsTablet();
  // cms_id takes the app id, while app_id further down takes the store id; the two are easy to
  // swap.
  facts.cms_id = EventLogAppFacts::AppId();
  facts.lang = Asked("language", [] { return LumoNativeManager::GetLanguageCodeFromNative(); });
  facts.country = engine::AsciiLower(
      Asked("country", [] { return LumoNativeManager::GetCountryCodeFromNative(); }));
  facts.timezone = EventLogAppFacts::LocalUtcOffsetSeconds();
  facts.os = android ? "android" : EventLogAppFacts::PlatformName();
  facts.os_ver = Asked("system version", [] { return LumoNativeManager::GetOsVersion(); });
  facts.id = InstallId::LoadOrCreate(engine::Platform::dataFolder());
  facts.device = engine::Platform::deviceModel();
  // Android tells tablets ("galtab") from phones ("gals"); elsewhere variant repeats the platform
  // name already given in os.
  facts.variant = android ? (tablet ? "galtab" : "gals") : EventLogAppFacts::PlatformName();
  facts.app_id = EventLogAppFacts::StoreId();
  facts.app_ver = EventLogAppFacts::AppVersion();
  State().userData = std::move(facts);
  State().userDataSetted = true;
}

bool LumoLogSender::RenewInstallId() {
  auto renewed = InstallId::Renew(engine::Platform::dataFolder());
  if (!renewed) {
    Log::Error("LumoLogSender: a new install id cannot be kept: " + renewed.error);
    return false;
  }
  // Before the facts are set there is no copy to correct: SetUserData asks InstallId for the same
  // folder later.
  if (State().userDataSetted) State().userData.id = *renewed.value;
  return true;
}

bool LumoLogSender::isUserDataSetted() { return State().userDataSetted; }

const LumoLogUserData& LumoLogSender::userData() { return State().userData; }

std::string LumoLogSender::url() { return EventLogAppFacts::EventLogUrl(); }

std::string LumoLogSender::failedEventFilePath() {
  return (engine::Platform::dataFolder() / "my_app_data" / failedEventLogListFile).string();
}

std::string LumoLogSender::RequestBody(const std::vector<LumoEventLog>& eventLogList) {
  const LumoLogUserData& facts = State().userData;
  // The ordered JSON type keeps keys as they are inserted, so the order of these assignments is
  // the order on the wire.
  Json object = Json::object();
  object["cms_id"] = facts.cms_id;
  object["lang"] = facts.lang;
  object["country"] = facts.country;
  object["timezone"] = facts.timezone;
  object["os"] = facts.os;
  object["os_ver"] = facts.os_ver;
  object["id"] = facts.id;
  object["device"] = facts.device;
  object["app_ver"] = facts.app_ver;
  object["app_id"] = facts.app_id;
  object["variant"] = facts.variant;
  Json log = Json::array();
  for (const LumoEventLog& event : eventLogList) log.push_back(WireLogEntry(event));
  object["log"] = std::move(log);
  // With the replace handler, text that is not valid UTF-8 gets replacement characters; the
  // default handler would throw and end the send.
  return "data=" + object.dump(2, ' ', false, Json::error_handler_t::replace);
}

namespace {

using PostRecord = KeptRecord<LumoLogPost>;
using TakenRecord = KeptRecord<std::string>;

PostRecord& Posts() { return LumoLogSender::State().posts; }
TakenRecord& Taken() { return LumoLogSender::State().takenEvents; }

void RecordTaken(std::vector<std::string> names) {
  TakenRecord& record = Taken();
  // With 20000 names kept, one more would make 20001, so the first 10000 go and 10001 remain. Kept
  // and dropped together still give the number of names recorded in the run.
  if (record.kept.size() + names.size() > LumoLogSender::kKeptTakenEvents) {
    // Half at a time, so that the cost spreads over many sends.
    const std::size_t drop = std::min(record.kept.size(), LumoLogSender::kKeptTakenEvents / 2);
    record.kept.erase(record.kept.begin(), record.kept.begin() + static_cast<std::ptrdiff_t>(drop));
    record.dropped += drop;
  }
  for (std::string& name : names) record.kept.push_back(std::move(name));
}

void RecordPost(const std::vector<LumoEventLog>& events, const engine::HttpRequest& request,
                bool delivered) {
  PostRecord& record = Posts();
  // One entry leaves for each one added once 500 are kept, so the list stops growing there.
  if (record.kept.size() >= LumoLogSender::kKeptPosts) {
    record.kept.erase(record.kept.begin());
    ++record.dropped;
  }
  LumoLogPost post;
  for (const LumoEventLog& event : events) post.events.push_back(event.name);
  post.status = request.status();
  post.error = request.error();
  post.delivered = delivered;
  record.kept.push_back(std::move(post));
}

}  // namespace

const std::vector<LumoLogPost>& LumoLogSender::posts() { return Posts().kept; }

std::size_t LumoLogSender::droppedPosts() { return Posts().dropped; }

const std::vector<std::string>& LumoLogSender::takenEvents() { return Taken().kept; }

std::size_t LumoLogSender::droppedTakenEvents() { return Taken().dropped; }

engine::Routine LumoLogSender::SendEventLog(std::vector<LumoEventLog> eventLogList) {
  // This comes before the mute check, so the facts are set even when events are muted. A muted
  // event is neither stored nor recorded.
  if (!State().userDataSetted) SetUserData();
  if (EventLogAppFacts::MuteEventLog()) co_return;

  FailedEventStore& store = FailedEventStore::Instance();
  std::vector<std::string> names;
  names.reserve(eventLogList.size());
  // The names are copied now because the list moves into the store next, and RecordTaken needs
  // them after the disk wait.
  for (const LumoEventLog& event : eventLogList) names.push_back(event.name);
  // From here on, leaving the routine hands the batch back unless Delivered was called. Locals go
  // in reverse order, so the request place is free again before the batch returns to the store.
  BatchInFlight inFlight(store.Add(failedEventFilePath(), std::move(eventLogList)));
  // Held across both waits and let go only after the real request has been made, so one takes over
  // from the other without a gap.
  std::optional<engine::AnnouncedRequest> announced{std::in_place};
  // No request starts before its events are on disk; the writer puts them there while
  // frames go on.
  const std::uint64_t id = inFlight.id();
  co_await engine::Until([&store, id] { return store.IsOnDisk(id); });
  RecordTaken(std::move(names));
  // The slot has to follow this wait with no other wait between them; otherwise several sends
  // could see the same free place and pass the limit together.
  co_await engine::Until([] { return RequestsInFlight() < maxRequestsInFlight; });
  RequestSlot slot;
  const std::vector<LumoEventLog> events = store.Take(inFlight.id(), storedEventBytesPerSend);
  if (events.empty()) co_return;

  const std::string endpoint = url();
  if (endpoint.empty()) {
    // The exchange sets the flag and yields its old value, so the first send without an endpoint
    // logs the error and later ones end quietly. The batch goes back to the store either way.
    if (!std::exchange(State().toldNoEndpoint, true))
      Log::Error(
          "LumoLogSender: the settings record names no event-log endpoint; events stay "
          "stored until it does");
    co_return;
  }
  auto request = engine::HttpRequest::Post(
      endpoint, {{"Content-Type", "application/x-www-form-urlencoded"}}, RequestBody(events));
  announced.reset();
  co_await engine::UntilDone(request);

  // Both parts count: an answer of 500 may come without a request error, and even a 204 is treated
  // as not delivered.
  const bool delivered = request->error().empty() && request->status() == 200;
  RecordPost(events, *request, delivered);
  if (delivered) {
    inFlight.Delivered();
    co_return;
  }
  // Three events answered with 503 are logged as "3 events not delivered (status 503)"; the batch
  // guard then hands them back as the routine ends.
  Log::Info("LumoLogSender: " + std::to_string(events.size()) + " events not delivered (" +
            (request->error().empty() ? "status " + std::to_string(request->status())
                                      : request->error()) +
            "); they stay stored for the next send");
}

engine::Routine LumoLogSender::SendEventLog(LumoEventLog eventLog) {
  std::vector<LumoEventLog> list;
  list.push_back(std::move(eventLog));
  co_await SendEventLog(std::move(list));
}

engine::Routine LumoLogSender::SendEventLog(std::string eventName,
                                            std::optional<AnalyticsParams> data) {
  std::vector<LumoEventLog> list;
  // This constructor stamps the local time, so the event carries the time it was made at and not
  // the time it is posted.
  list.emplace_back(std::move(eventName), std::move(data));
  co_await SendEventLog(std::move(list));
  // Reached after a muted or failed send as well. The first call also reports the previous run's
  // play time, so that report comes after this event's own send.
  TimeChecker::Instance();
}

}  // namespace Lumora::Util
