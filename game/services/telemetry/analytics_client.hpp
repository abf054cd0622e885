#pragma once
// The analytics service as the game uses it: a check that its dependencies are in place,
// its default application instance, a switch for collection, and logging an event with
// or without typed parameters.
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "game/services/telemetry/analytics_value.hpp"

namespace Lumora::Util {

enum class DependencyStatus {
  Available,
  UnavailableMissing,     // nothing to write to: no data folder
  UnavailablePermission,  // the data folder or the event file cannot be written
  UnavailableOther,
};

[[nodiscard]] std::string_view DependencyStatusName(DependencyStatus status);

// The client's default application instance: what collected events are filed under.
struct AnalyticsApp {
  std::string name;
};

class AnalyticsClient {
 public:
  virtual ~AnalyticsClient() = default;

  // Checks (and where it can, mends) what the client needs, away from the calling
  // thread; `done` is called once, on that worker thread, with the outcome.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
  [[nodiscard]] virtual AnalyticsApp* DefaultInstance() = 0;
  // Safe to call from any thread.
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name,
                        std::span<const AnalyticsParameter> parameters) = 0;
};

}  // namespace Lumora::Util
