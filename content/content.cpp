#include "content/content.hpp"

#include "content/scenes.hpp"
#include "content/slice/slice_scenes.hpp"
#include "game/game_setup.hpp"

namespace content {

void RegisterAll() {
  RegisterPlaceholderScenes();
  RegisterMainScene();
  RegisterTitleScene();
  RegisterPermissionCanvas();
  RegisterLaunchScene();
  RegisterPizzaScene();
  RegisterSettingsPopup();
  slice::RegisterSliceScenes();
  GameSetup::RegisterAll();
}

}  // namespace content
