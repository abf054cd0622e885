// "TitleScene": the localized title picture over the sky, while the start-up chain runs.
// The back-key watcher is made here, so that it exists from the title on.
#include "game/title/title_scene.hpp"

#include "content/scenes.hpp"
#include "content/ui_builders.hpp"
#include "game/title/title_start_up.hpp"

namespace content {
namespace {

using engine::GameObject;

void BuildTitleScene() {
  title_start_up::EnsureBackKeyWatcher();
  MakeCamera({0.48f, 0.87f, 1, 1});
  GameObject* canvas = MakeCanvas("Canvas");
  MakeCover("bg", canvas, "images/main/bg_main");
  GameObject* title = MakeRect("titleImg", canvas, {0.5f, 0.5f}, {0, 40}, {1000, 460});
  auto* picture = title->AddComponent<engine::Image>();
  picture->raycastTarget = false;
  GameObject* holder = GameObject::Create("TitleScene");
  holder->AddComponent<TitleScene>()->titleImg = picture;
}

}  // namespace

void RegisterTitleScene() { engine::SceneManager::Register("TitleScene", BuildTitleScene); }

}  // namespace content
