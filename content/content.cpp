#include "content/content.hpp"

#include "content/scenes.hpp"
#include "game/game_setup.hpp"

namespace content {

void RegisterAll() {
  RegisterPlaceholderScenes();
  RegisterMainScene();
  RegisterPizzaScene();
  GameSetup::RegisterAll();
}

}  // namespace content
