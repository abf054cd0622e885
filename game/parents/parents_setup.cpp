#include "game/parents/parents_setup.hpp"

#include "engine/core/startup.hpp"
#include "engine/platform/platform.hpp"
#include "game/parents/child_data.hpp"
#include "game/parents/play_limit.hpp"

void RegisterParentsControls() {
  // Start-up hooks belong to the run: the game is set up once in each run.
  engine::Startup::AddHook([] {
    ChildData::FinishInterruptedErase(engine::Platform::dataFolder());
    PlayLimit::Instance();
  });
}
