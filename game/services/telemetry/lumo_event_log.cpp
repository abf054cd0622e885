/*
 * Builds event records whose time is fixed at construction, so an event sent late still tells when
 * it was made.
 */
#include "game/services/telemetry/lumo_event_log.hpp"

#include <utility>

#include "engine/calendar/date_time.hpp"

namespace Lumora::Util {

std::string EventLogTimeNow() {
  // A failed format gives an empty time, and the event is still made.
  return engine::DateTime::Now().Format("yyyy-MM-dd HH:mm:ss").value_or("");
}

LumoEventLog::LumoEventLog(std::string eventName, std::optional<AnalyticsParams> eventData)
    : name(std::move(eventName)), time(EventLogTimeNow()), data(std::move(eventData)) {}

LumoEventLog::LumoEventLog(std::string eventName, std::string eventTime,
                           std::optional<AnalyticsParams> eventData)
    : name(std::move(eventName)), time(std::move(eventTime)), data(std::move(eventData)) {}

}  // namespace Lumora::Util
