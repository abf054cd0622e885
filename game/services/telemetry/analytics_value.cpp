/*
 * Renders stored values as text and finds event parameters by a linear scan.
 */
#include "game/services/telemetry/analytics_value.hpp"

#include <locale>
#include <sstream>

namespace Lumora::Util {

std::string AnalyticsValue::text() const {
  if (const auto* i = std::get_if<std::int64_t>(&stored_)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&stored_)) {
    std::ostringstream out;
    // The classic locale keeps the decimal point a dot, and 15 digits let 0.1 print as 0.1.
    out.imbue(std::locale::classic());
    out.precision(15);
    out << *d;
    return out.str();
  }
  return std::get<std::string>(stored_);
}

const AnalyticsValue* AnalyticsEvent::Find(std::string_view name) const {
  if (!parameters) return nullptr;
  for (const auto& parameter : *parameters)
    if (parameter.name == name) return &parameter.value;
  return nullptr;
}

}  // namespace Lumora::Util
