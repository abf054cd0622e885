/*
 * Fetches the engine run's KitchenRun by reference, so callers change the shared state.
 */
#include "game/kitchen/kitchen_run.hpp"

#include "engine/core/run_context.hpp"

KitchenRun& CurrentKitchenRun() { return engine::RunState<KitchenRun>(); }
