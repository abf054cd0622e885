#include "game/game_statics.hpp"

#include "engine/calendar/date_time.hpp"
#include "game/kitchen/kitchen_run.hpp"
#include "game/services/service_state.hpp"
#include "game/services/telemetry/failed_event_store.hpp"
#include "game/services/telemetry/lumo_analytics_manager.hpp"
#include "game/slice/globals.hpp"

void GameStatics::ResetForNewProcess() {
  CurrentKitchenRun() = KitchenRun{};
  Globals::Reset();
  Lumora::Util::CurrentServiceState() = Lumora::Util::ServiceState{};
  // The stores behind a file or a worker forget through their own owners.
  Lumora::Util::FailedEventStore::Instance().Forget();
  Lumora::Util::LumoAnalyticsManager::ClearRecordedEvents();
  // A test that moved the device's clock puts it back for the next one.
  engine::DateTime::SetClockShiftSeconds(0);
}
