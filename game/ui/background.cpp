/*
 * The first Background to start claims the shared reference and persists; one that finds another
 * there destroys its own game object.
 */
#include "game/ui/background.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

engine::Ref<Background>& Background::instance() {
  static engine::Ref<Background> kept;
  return kept;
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
