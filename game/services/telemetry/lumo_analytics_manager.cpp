/*
 * Passes the game's events to whichever analytics client is in use and switches that client on
 * once its dependency check succeeds. InitRuntime starts the check, whose completion comes back
 * through OnDependenciesChecked and wakes WaitUntilStarted. SendEventLog gives each value a type
 * and hands the event over whether or not the check has finished, leaving it to the client what
 * happens before collection is enabled. The shared state sits in one Runtime behind its mutex, and
 * UseClient resets it for a new client.
 */
#include "game/services/telemetry/lumo_analytics_manager.hpp"

#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <mutex>

#include "engine/core/log.hpp"
#include "game/services/platform/data_type_utils.hpp"

namespace Lumora::Util {
namespace {

using engine::Log;

struct Runtime {
  std::mutex mutex;
  std::condition_variable checked;
  AnalyticsClient* client = nullptr;  // null: the game's own
  // Counts client changes, so that a check that completes after its client was replaced
  // changes nothing.
  std::uint64_t generation = 0;
  bool started = false;
  // True after a failed check as well; only `app` tells success from failure.
  bool checkDone = false;
  AnalyticsApp* app = nullptr;
};

// Made at first use, which the language makes thread-safe.
Runtime& State() {
  static Runtime runtime;
  return runtime;
}

JsonLinesAnalyticsClient& GameClient() {
  // The state is made first so that it outlives the client, whose destructor waits for a
  // check whose completion writes to it.
  (void)State();
  static JsonLinesAnalyticsClient client;
  return client;
}

// The caller must hold the runtime's mutex, as this reads `client`. The game's own client is built
// here on first need.
AnalyticsClient& CurrentClient(const Runtime& runtime) {
  return runtime.client ? *runtime.client : GameClient();
}

void OnDependenciesChecked(std::uint64_t generation, AnalyticsClient* client,
                           DependencyStatus status) {
  Runtime& runtime = State();
  {
    std::lock_guard lock(runtime.mutex);
    // For example, a check started at generation 0 finds 1 after UseClient, and its answer is
    // discarded without enabling the replaced client.
    if (generation != runtime.generation) return;
    if (status == DependencyStatus::Available) {
      // Both client calls run under the lock, which is not recursive, so a client must not call
      // back into the manager from them.
      runtime.app = client->DefaultInstance();
      client->SetAnalyticsCollectionEnabled(true);
      Log::Info("LumoAnalyticsManager: analytics client ready, collection enabled");
    } else {
      Log::Error("LumoAnalyticsManager: analytics dependencies are not available: " +
                 std::string(DependencyStatusName(status)));
    }
    // Set whatever the status, so that a waiter is released by a failure too.
    runtime.checkDone = true;
  }
  runtime.checked.notify_all();
}

std::int64_t DecimalToInt64(Decimal value) {
  constexpr auto kMax = static_cast<long double>(std::numeric_limits<std::int64_t>::max());
  constexpr auto kMin = static_cast<long double>(std::numeric_limits<std::int64_t>::min());
  if (std::isnan(value.value)) {
    Log::Warning("LumoAnalyticsManager: a decimal parameter is not a number; sent as 0");
    return 0;
  }
  // The upper test is >= because where long double is no wider than double, the maximum rounds up
  // to 2^63, which llrint could not return. The minimum is a power of two and exact, so it may
  // pass.
  if (value.value >= kMax || value.value < kMin) {
    Log::Warning("LumoAnalyticsManager: a decimal parameter is beyond 64 bits; clamped");
    return value.value < 0 ? std::numeric_limits<std::int64_t>::min()
                           : std::numeric_limits<std::int64_t>::max();
  }
  // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  return static_cast<std::int64_t>(std::llrint(value.value));  // to nearest, halves to even
}

// any_cast matches the exact stored type and converts nothing, so each integer type has to be
// asked for by itself. On a mismatch `out` is left alone.
template <typename T>
bool TakeInteger(const std::any& value, std::optional<std::int64_t>& out) {
  const T* v = std::any_cast<T>(&value);
  if (!v) return false;
  if constexpr (std::same_as<T, Decimal>) {
    out = DecimalToInt64(*v);
  } else if constexpr (std::same_as<T, std::uint64_t>) {
    // A plain cast would turn large values negative: 2^64 - 1 would be sent as -1, and is sent as
    // 2^63 - 1 instead.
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

// The chain stops at the first type that matches; nullopt means none did, and TypedValue then
// falls back to text.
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
  Runtime& runtime = State();
  AnalyticsClient* client = nullptr;
  std::uint64_t generation = 0;
  {
    std::lock_guard lock(runtime.mutex);
    if (runtime.started) return;
    // Set under the same lock as the test, so two callers cannot both start a check.
    runtime.started = true;
    client = &CurrentClient(runtime);
    generation = runtime.generation;
  }
  Log::Info("LumoAnalyticsManager: starting the analytics client");
  // Called with the mutex released: the completion locks it, and the game's own client may first
  // wait here for an earlier check's completion. The client is captured by pointer and must
  // outlive the check.
  client->CheckAndFixDependenciesAsync([generation, client](DependencyStatus status) {
    OnDependenciesChecked(generation, client, status);
  });
}

// A value that passes a type test but yields no number falls out of the branches to the logged
// text fallback at the end, so no parameter is lost.
AnalyticsValue LumoAnalyticsManager::TypedValue(const EventValue& value) {
  if (DataTypeUtils::IsNumbericType(value.type())) {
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
  AnalyticsClient* client = nullptr;
  {
    Runtime& runtime = State();
    std::lock_guard lock(runtime.mutex);
    // Only the pointer is fetched under the lock; the client is called after it is released, so a
    // slow write does not hold up the check's completion.
    client = &CurrentClient(runtime);
  }
  if (!diParms) {
    Log::Info("analytics event " + eventKey);
    // A separate overload, so that an event without a payload stays distinct from one with an
    // empty payload.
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
  Runtime& runtime = State();
  std::lock_guard lock(runtime.mutex);
  return runtime.app;
}

bool LumoAnalyticsManager::WaitUntilStarted(std::chrono::milliseconds limit) {
  Runtime& runtime = State();
  std::unique_lock lock(runtime.mutex);
  // The condition is tested before sleeping, so a check that is already done returns at once; one
  // that was never started uses up the whole limit.
  return runtime.checked.wait_for(lock, limit,
                                  [&] { return runtime.started && runtime.checkDone; });
}

// Reads the game's own client even while another is in use. The reference is to the live list,
// which later events change.
const std::vector<AnalyticsEvent>& LumoAnalyticsManager::RecordedEvents() {
  return GameClient().RecordedEvents();
}

void LumoAnalyticsManager::ClearRecordedEvents() { GameClient().ClearRecordedEvents(); }

void LumoAnalyticsManager::UseClient(AnalyticsClient* client) {
  Runtime& runtime = State();
  std::lock_guard lock(runtime.mutex);
  runtime.client = client;
  // Raised in the same locked step as the reset. The old client's check is not waited for; its
  // late completion sees the new number and leaves the fresh state alone.
  ++runtime.generation;
  runtime.started = false;
  runtime.checkDone = false;
  runtime.app = nullptr;
}

}  // namespace Lumora::Util
