/*
 * Maps each status to its enumerator's spelling; a value outside the enumeration passes the switch
 * and reads as UnavailableOther.
 */
#include "game/services/telemetry/analytics_client.hpp"

namespace Lumora::Util {

std::string_view DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

}  // namespace Lumora::Util
