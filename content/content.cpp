/*
 * Runs the registrations of the scenes, popups and prefabs one after another, the slicing scenes
 * last, and finishes with the game's own setup.
 */
#include "content/content.hpp"

#include "content/scenes.hpp"
#include "content/slice/slice_scenes.hpp"
#include "game/game_setup.hpp"

namespace content {

void RegisterAll() {
  RegisterMainScene();
  RegisterTitleScene();
  RegisterPermissionCanvas();
  RegisterLaunchScene();
  RegisterPizzaScene();
  RegisterGameScene();
  RegisterSettingsPopup();
  RegisterParentsPrefabs();
  RegisterSimplePopupResources();
  slice::RegisterSliceScenes();
  GameSetup::RegisterAll();
}

}  // namespace content
