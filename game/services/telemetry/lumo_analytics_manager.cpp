/*
 * Starts the analytics client and passes events on to it, with each value typed as integer,
 * floating or text. InitRuntime starts the client's dependency check, whose callback only fills a
 * shared CheckOutcome. The main thread picks that up in TakeOutcome, called by SendEventLog,
 * analyticsApp and WaitUntilStarted, and there enables collection if the client is available.
 * Collection therefore begins with the first such call after the check ends, not at the moment it
 * ends.
 */
#include "game/services/telemetry/lumo_analytics_manager.hpp"

#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "game/services/platform/data_type_utils.hpp"

namespace Lumora::Util {
namespace {

using engine::Log;

// The one thing the client's worker touches: the outcome of its check, which the main
// thread takes from here. Shared, so that a check whose run (or client) is gone writes to
// an outcome nobody reads any more.
struct CheckOutcome {
  std::mutex mutex;
  std::condition_variable arrived;
  std::optional<DependencyStatus> status;
};

// The manager's state in one run; main thread only.
struct AnalyticsRunState {
  // Members are destroyed in reverse order, so pending goes before this client waits for its check
  // thread. The callback holds its own reference to the outcome, which keeps a late write valid.
  JsonLinesAnalyticsClient gameClient;
  AnalyticsClient* client = nullptr;  // null: the game's own
  bool started = false;
  // The check under way, until the main thread takes its outcome.
  std::shared_ptr<CheckOutcome> pending;
  bool checkDone = false;
  AnalyticsApp* app = nullptr;
};

AnalyticsRunState& State() { return engine::RunState<AnalyticsRunState>(); }

AnalyticsClient& CurrentClient(AnalyticsRunState& run) {
  return run.client ? *run.client : run.gameClient;
}

// On the main thread: once the check has completed, keeps the instance and enables
// collection, or says why not.
void TakeOutcome(AnalyticsRunState& run) {
  if (!run.pending) return;
  std::optional<DependencyStatus> status;
  {
    std::lock_guard lock(run.pending->mutex);
    status = run.pending->status;
  }
  if (!status) return;
  run.pending.reset();
  run.checkDone = true;
  AnalyticsClient& client = CurrentClient(run);
  if (*status == DependencyStatus::Available) {
    run.app = client.DefaultInstance();
    client.SetAnalyticsCollectionEnabled(true);
    Log::Info("LumoAnalyticsManager: analytics client ready, collection enabled");
  } else {
    // The app stays null and collection is not enabled. The run still counts as started, so
    // InitRuntime does not check again until UseClient resets it.
    Log::Error("LumoAnalyticsManager: analytics dependencies are not available: " +
               std::string(DependencyStatusName(*status)));
  }
}

std::int64_t DecimalToInt64(Decimal value) {
  constexpr auto kMax = static_cast<long double>(std::numeric_limits<std::int64_t>::max());
  constexpr auto kMin = static_cast<long double>(std::numeric_limits<std::int64_t>::min());
  if (std::isnan(value.value)) {
    Log::Warning("LumoAnalyticsManager: a decimal parameter is not a number; sent as 0");
    return 0;
  }
  // Where long double is no wider than double, the maximum rounds up to 2^63, which does not fit
  // the result; >= clamps that value too. The minimum, -2^63, is exact and passes.
  if (value.value >= kMax || value.value < kMin) {
    Log::Warning("LumoAnalyticsManager: a decimal parameter is beyond 64 bits; clamped");
    return value.value < 0 ? std::numeric_limits<std::int64_t>::min()
                           : std::numeric_limits<std::int64_t>::max();
  }
  return static_cast<std::int64_t>(std::llrint(value.value));  // to nearest, halves to even
}

// Takes the value only when the any holds exactly T; on a mismatch it answers false and leaves
// `out` untouched, so IntegerOf can try the next type. Decimal and 64-bit unsigned values can
// exceed the result's range and are clamped: 2^63 becomes 2^63 - 1. The other types fit as they
// are.
template <typename T>
bool TakeInteger(const std::any& value, std::optional<std::int64_t>& out) {
  const T* v = std::any_cast<T>(&value);
  if (!v) return false;
  if constexpr (std::same_as<T, Decimal>) {
    out = DecimalToInt64(*v);
  } else if constexpr (std::same_as<T, std::uint64_t>) {
    if (*v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      Log::Warning("LumoAnalyticsManager: an integer parameter is beyond 64 signed bits; clamped");
      out = std::numeric_limits<std::int64_t>::max();
    } else {
      out = static_cast<std::int64_t>(*v);
    }
  } else {
    out = static_cast<std::int64_t>(*v);
  }
  return true;
}

// The chain stops at the first type that matches. any_cast converts nothing, so an integer type
// not listed here gives no value.
std::optional<std::int64_t> IntegerOf(const std::any& value) {
  std::optional<std::int64_t> out;
  (void)(TakeInteger<std::int64_t>(value, out) || TakeInteger<std::uint64_t>(value, out) ||
         TakeInteger<std::int32_t>(value, out) || TakeInteger<std::uint32_t>(value, out) ||
         TakeInteger<std::uint8_t>(value, out) || TakeInteger<std::int8_t>(value, out) ||
         TakeInteger<std::int16_t>(value, out) || TakeInteger<std::uint16_t>(value, out) ||
         TakeInteger<Decimal>(value, out));
  return out;
}

std::optional<double> FloatingOf(const std::any& value) {
  if (const auto* d = std::any_cast<double>(&value)) return *d;
  if (const auto* f = std::any_cast<float>(&value)) return static_cast<double>(*f);
  return std::nullopt;
}

}  // namespace

void LumoAnalyticsManager::InitRuntime() {
  AnalyticsRunState& run = State();
  if (run.started) return;
  run.started = true;
  run.pending = std::make_shared<CheckOutcome>();
  Log::Info("LumoAnalyticsManager: starting the analytics client");
  // The outcome must exist before this call, as the callback copies the pointer to it. No lock is
  // held here, so a client may also answer at once on this thread.
  CurrentClient(run).CheckAndFixDependenciesAsync([outcome = run.pending](DependencyStatus status) {
    {
      std::lock_guard lock(outcome->mutex);
      outcome->status = status;
    }
    outcome->arrived.notify_all();
  });
}

AnalyticsValue LumoAnalyticsManager::TypedValue(const EventValue& value) {
  if (DataTypeUtils::IsNumbericType(value.type())) {
    // Without a conversion, control leaves the branches for the error below, and the parameter is
    // still sent, as text.
    if (const auto integer = IntegerOf(value.value())) return AnalyticsValue::Integer(*integer);
  } else if (DataTypeUtils::IsPrecisionType(value.type())) {
    if (const auto floating = FloatingOf(value.value())) return AnalyticsValue::Floating(*floating);
  } else {
    return AnalyticsValue::Text(value.text());
  }
  // A type the type tests count that has no conversion here yet.
  Log::Error(std::string("LumoAnalyticsManager: no number conversion for the type ") +
             value.type().name() + "; sent as text");
  return AnalyticsValue::Text(value.text());
}

void LumoAnalyticsManager::SendEventLog(const std::string& eventKey,
                                        std::optional<AnalyticsParams> diParms) {
  AnalyticsRunState& run = State();
  // Taken first, so that an event sent after the check has ended already finds collection enabled.
  // Earlier events still go to the client, and the game's own drops them with a warning.
  TakeOutcome(run);
  AnalyticsClient* client = &CurrentClient(run);
  if (!diParms) {
    Log::Info("analytics event " + eventKey);
    client->LogEvent(eventKey);
    return;
  }
  std::vector<AnalyticsParameter> parameters;
  parameters.reserve(diParms->size());
  for (const auto& [key, value] : *diParms) parameters.push_back({key, TypedValue(value)});
  for (const auto& [key, value] : *diParms)
    Log::Info("analytics event " + eventKey + ": " + key + " = " + value.text());
  client->LogEvent(eventKey, parameters);
}

AnalyticsApp* LumoAnalyticsManager::analyticsApp() {
  AnalyticsRunState& run = State();
  TakeOutcome(run);
  return run.app;
}

bool LumoAnalyticsManager::WaitUntilStarted(std::chrono::milliseconds limit) {
  AnalyticsRunState& run = State();
  if (run.pending) {
    const std::shared_ptr<CheckOutcome> outcome = run.pending;
    // The lock ends with this block: TakeOutcome locks the same mutex and would deadlock if it
    // were still held.
    std::unique_lock lock(outcome->mutex);
    outcome->arrived.wait_for(lock, limit, [&] { return outcome->status.has_value(); });
  }
  TakeOutcome(run);
  // True also when the client turned out to be unavailable; false without waiting when InitRuntime
  // was not called.
  return run.started && run.checkDone;
}

const std::vector<AnalyticsEvent>& LumoAnalyticsManager::RecordedEvents() {
  // Reads the game's own client even while UseClient has put another in its place, as do the two
  // calls below.
  return State().gameClient.RecordedEvents();
}

void LumoAnalyticsManager::ClearRecordedEvents() { State().gameClient.ClearRecordedEvents(); }

bool LumoAnalyticsManager::EraseCollectedEvents() { return State().gameClient.EraseCollected(); }

// Null brings back the game's own client. Another client is not owned here and must outlive its
// use. InitRuntime has to be called again afterwards, as the new client has not been checked.
void LumoAnalyticsManager::UseClient(AnalyticsClient* client) {
  AnalyticsRunState& run = State();
  run.client = client;
  // A check still under way belongs to the client before: its outcome is never taken.
  run.pending.reset();
  run.started = false;
  run.checkDone = false;
  run.app = nullptr;
}

}  // namespace Lumora::Util
