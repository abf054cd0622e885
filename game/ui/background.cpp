#include "game/ui/background.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/run_context.hpp"
#include "engine/core/world.hpp"

namespace {

// The background kept across this run's scenes, once the first one has started.
struct BackgroundRunState {
  engine::Ref<Background> kept;
};

}  // namespace

engine::Ref<Background>& Background::instance() {
  return engine::RunState<BackgroundRunState>().kept;
}

void Background::Start() {
  Background* kept = instance().get();
  if (!kept) {
    instance() = this;
    engine::World::Require().MarkPersistent(&gameObject());
  } else if (kept != this) {
    engine::World::Require().Destroy(&gameObject());
  }
}
