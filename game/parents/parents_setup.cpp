#include "game/parents/parents_setup.hpp"

#include "engine/core/startup.hpp"
#include "engine/platform/platform.hpp"
#include "game/parents/child_data.hpp"
#include "game/parents/play_limit.hpp"

void RegisterParentsControls() {
  // Registered once per process, however often the game is set up.
  static const bool registered = [] {
    engine::Startup::AddHook([] {
      ChildData::FinishInterruptedErase(engine::Platform::dataFolder());
      PlayLimit::Instance();
    });
    return true;
  }();
  (void)registered;
}
