#include "content/content.hpp"

#include "content/scenes.hpp"
#include "game/game_setup.hpp"

namespace content {

void RegisterAll() {
  RegisterPlaceholderScenes();
  RegisterMainScene();
  RegisterTitleScene();
  RegisterPermissionCanvas();
  RegisterLaunchScene();
  RegisterPizzaScene();
  RegisterGameScene();
  RegisterSettingsPopup();
  RegisterParentsPrefabs();
  RegisterSimplePopupResources();
  GameSetup::RegisterAll();
}

}  // namespace content
