/*
 * Holds the process's one run, built on the first call.
 */
#include "game/kitchen/kitchen_run.hpp"

KitchenRun& CurrentKitchenRun() {
  static KitchenRun run;
  return run;
}
