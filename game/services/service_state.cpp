/*
 * Hands out the current run's ServiceState by reference, so callers share it.
 */
#include "game/services/service_state.hpp"

#include "engine/core/run_context.hpp"

namespace Lumora::Util {

ServiceState& CurrentServiceState() { return engine::RunState<ServiceState>(); }

}  // namespace Lumora::Util
