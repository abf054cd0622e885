// Scenes whose content comes later: each already exists with a camera and a canvas, so
// every scene name of the game can be loaded.
#include "content/scenes.hpp"
#include "content/ui_builders.hpp"

namespace content {

void RegisterPlaceholderScenes() {
  for (const char* name : {"GameScene"}) {
    engine::SceneManager::Register(name, [] {
      MakeCamera({0.53f, 0.81f, 0.98f, 1});
      MakeCanvas("Canvas");
    });
  }
}

}  // namespace content
