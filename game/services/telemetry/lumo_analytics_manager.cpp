#include "game/services/telemetry/lumo_analytics_manager.hpp"

#include <cmath>
#include <limits>
#include <sstream>

#include "engine/core/log.hpp"

namespace Lumora::Util {
namespace {

std::vector<AnalyticsEvent>& Recorded() {
  static std::vector<AnalyticsEvent> events;
  return events;
}

std::int64_t DecimalToInt64(Decimal value) {
  constexpr long double kMax = static_cast<long double>(std::numeric_limits<std::int64_t>::max());
  constexpr long double kMin = static_cast<long double>(std::numeric_limits<std::int64_t>::min());
  if (std::isnan(value.value)) {
    engine::Log::Warning("LumoAnalyticsManager: a decimal parameter is not a number; sent as 0");
    return 0;
  }
  if (value.value >= kMax || value.value < kMin) {
    engine::Log::Warning("LumoAnalyticsManager: a decimal parameter is beyond 64 bits; clamped");
    return value.value < 0 ? std::numeric_limits<std::int64_t>::min()
                           : std::numeric_limits<std::int64_t>::max();
  }
  return static_cast<std::int64_t>(std::llrint(value.value));  // to nearest, halves to even
}

}  // namespace

AnalyticsValue::AnalyticsValue(Decimal value) : stored_(DecimalToInt64(value)) {}

std::int64_t AnalyticsValue::ClampedUnsigned() {
  engine::Log::Warning(
      "LumoAnalyticsManager: an integer parameter is beyond 64 signed bits; clamped");
  return std::numeric_limits<std::int64_t>::max();
}

std::string AnalyticsValue::text() const {
  if (const auto* i = std::get_if<std::int64_t>(&stored_)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&stored_)) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(15);
    out << *d;
    return out.str();
  }
  return std::get<std::string>(stored_);
}

const AnalyticsValue* AnalyticsEvent::Find(std::string_view name) const {
  if (!parameters) return nullptr;
  for (const auto& [parameterName, value] : *parameters)
    if (parameterName == name) return &value;
  return nullptr;
}

void LumoAnalyticsManager::SendEventLog(const std::string& eventKey,
                                        std::optional<AnalyticsParams> diParms) {
  if (!diParms) {
    engine::Log::Info("analytics event " + eventKey);
  } else {
    for (const auto& [key, value] : *diParms)
      engine::Log::Info("analytics event " + eventKey + ": " + key + " = " + value.text());
  }
  auto& events = Recorded();
  events.push_back({eventKey, std::move(diParms)});
  if (events.size() > kRecordedLimit)
    events.erase(events.begin(),
                 events.begin() + static_cast<std::ptrdiff_t>(events.size() - kRecordedLimit));
}

const std::vector<AnalyticsEvent>& LumoAnalyticsManager::RecordedEvents() { return Recorded(); }

void LumoAnalyticsManager::ClearRecordedEvents() { Recorded().clear(); }

}  // namespace Lumora::Util
