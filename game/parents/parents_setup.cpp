#include "game/parents/parents_setup.hpp"

#include "engine/core/startup.hpp"
#include "engine/platform/platform.hpp"
#include "game/parents/child_data.hpp"
#include "game/parents/play_limit.hpp"

void RegisterParentsControls() {
  engine::Startup::AddHook([] {
    ChildData::FinishInterruptedErase(engine::Platform::dataFolder());
    PlayLimit::Instance();
  });
}
