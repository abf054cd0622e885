#include "game/game_statics.hpp"

#include "engine/calendar/date_time.hpp"
#include "game/kitchen/kitchen_run.hpp"
#include "game/slice/globals.hpp"

// The services' state belongs to the run: a new host starts it afresh.
void GameStatics::ResetForNewProcess() {
  CurrentKitchenRun() = KitchenRun{};
  Globals::Reset();
  // A test that moved the device's clock puts it back for the next one.
  engine::DateTime::SetClockShiftSeconds(0);
}
