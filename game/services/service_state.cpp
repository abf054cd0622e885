/*
 * Holds the shared state in a function-local static, built on first call.
 */
#include "game/services/service_state.hpp"

namespace Lumora::Util {

ServiceState& CurrentServiceState() {
  static ServiceState state;
  return state;
}

}  // namespace Lumora::Util
