#pragma once
// The game's one door to analytics. At start-up it asks the analytics client to check its
// dependencies; when they are available the client's default instance is kept and
// collection is switched on. Each event the game sends (a key and parameters whose
// runtime types decide how they are stored) is passed on to the client.
//
// Promises:
// - Usage: main thread only; the state (the client in use, the check, the game's own
//   client with its recorded events) belongs to the run.
// - Threading: the client's check completes on its worker thread, which only hands the
//   outcome over. The main thread takes it at the next call of SendEventLog,
//   analyticsApp or WaitUntilStarted, and only then keeps the instance, enables
//   collection and logs the outcome.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "game/services/platform/event_value.hpp"
#include "game/services/telemetry/analytics_client.hpp"
#include "game/services/telemetry/analytics_value.hpp"
#include "game/services/telemetry/json_lines_analytics_client.hpp"

namespace Lumora::Util {

class LumoAnalyticsManager {
 public:
  LumoAnalyticsManager() = delete;

  // Run by the engine's start-up hook; later calls in the run do nothing.
  static void InitRuntime();

  // Main thread. Whole-number and decimal values become integer parameters, float and
  // double floating ones, anything else a text parameter.
  static void SendEventLog(const std::string& eventKey,
                           std::optional<AnalyticsParams> diParms = std::nullopt);

  // The parameter the client is given for a value.
  [[nodiscard]] static AnalyticsValue TypedValue(const EventValue& value);

  // The client's default instance once its dependencies were found available; null
  // before that and when they were not.
  [[nodiscard]] static AnalyticsApp* analyticsApp();
  // Waits until the check InitRuntime started has completed, whatever its outcome, and
  // takes the outcome; false when it has not within the limit (or was never started).
  static bool WaitUntilStarted(std::chrono::milliseconds limit);

  // The events the game's own client collected in this run, oldest first (a bounded list).
  [[nodiscard]] static const std::vector<AnalyticsEvent>& RecordedEvents();
  static void ClearRecordedEvents();
  // Forgets the events the game's own client collected, in memory and on disk (the
  // event file removed); false when the file stays (logged).
  static bool EraseCollectedEvents();

  // Puts another client behind the manager for this run (nullptr: the game's own) and
  // forgets that the runtime was started, so that it can be started again on that client;
  // the outcome of a check still under way is never taken. The client must outlive its
  // use here.
  static void UseClient(AnalyticsClient* client);
};

}  // namespace Lumora::Util
