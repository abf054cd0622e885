// "MainScene": the main menu. Maru stands in the middle under the game's logo, the big
// pizza button (to the kitchen) on his left, the runner button and under it the sliced
// pizza (to the slicing puzzle) on his right, and the settings button in the top-right
// corner.
#include "game/menu/main_scene.hpp"

#include "content/album/album_popup.hpp"
#include "content/scenes.hpp"
#include "content/ui_builders.hpp"
#include "engine/resources/resources.hpp"
#include "game/album/pizza_album.hpp"
#include "game/menu/maru_idle.hpp"
#include "game/shell/escape_manager.hpp"
#include "game/ui/ui_resize.hpp"

namespace content {
namespace {

using engine::GameObject;
using engine::Ref;

void Bind(GameObject* button, MainScene* menu, void (MainScene::*operation)()) {
  AddButton(button, [m = Ref<MainScene>(menu), operation] {
    if (MainScene* live = m.get()) (live->*operation)();
  });
}

void BuildMainScene() {
  // The back key must work from the first menu on, whichever scene the game started in.
  EscapeManager::Instance();
  MakeCamera({0.53f, 0.81f, 0.98f, 1});
  GameObject* menuObject = GameObject::Create("MainScene");
  auto* menu = menuObject->AddComponent<MainScene>();
  menu->bgmClip = engine::Resources::Load<engine::AudioClip>("Sounds/bgm/main_bgm");
  menu->btnClip = engine::Resources::Load<engine::AudioClip>("Sounds/common/btn_click");

  GameObject* canvas = MakeCanvas("Canvas");
  // A tablet's narrower screen shows the whole row of buttons, with sky above and grass below.
  MakeCover("bg", canvas, "images/main/bg_main");

  GameObject* logo = MakeRect("titleLogo", canvas, {0.5f, 1}, {0, -118}, {460, 212});
  engine::Image* logoImage = AddImage(logo, "");
  logoImage->raycastTarget = false;
  menu->titleLogo = logoImage;

  GameObject* character = MakeRect("characterBtn", canvas, {0.5f, 0}, {0, 190}, {300, 350});
  AddImage(character, "images/main/character");
  Bind(character, menu, &MainScene::DoMOXTouchSound);
  character->AddComponent<MaruIdle>()->blinkPicture =
      engine::Resources::Load<engine::Sprite>("images/main/character_blink");

  GameObject* pizza = MakeRect("pizzaBtn", canvas, {0.5f, 0.5f}, {-440, -70}, {300, 300});
  AddImage(pizza, "images/main/btn_pizza");
  Bind(pizza, menu, &MainScene::DoPizzaScene);

  GameObject* run = MakeRect("runBtn", canvas, {0.5f, 0.5f}, {440, 50}, {240, 240});
  AddImage(run, "images/main/btn_run");
  Bind(run, menu, &MainScene::DoGameScene);

  GameObject* slice = MakeRect("sliceBtn", canvas, {0.5f, 0.5f}, {440, -200}, {240, 240});
  AddImage(slice, "images/main/btn_slice");
  Bind(slice, menu, &MainScene::DoSlicePuzzle);

  GameObject* info = HoldToEdge(MakeRect("infoBtn", canvas, {1, 1}, {-90, -90}, {120, 120}));
  AddImage(info, "images/main/btn_info");
  Bind(info, menu, &MainScene::DoInfo);

  // The child's pizza album, opened from the top-left corner; it covers the whole menu.
  GameObject* albumBtn = HoldToEdge(MakeRect("albumBtn", canvas, {0, 1}, {110, -110}, {170, 170}));
  AddImage(albumBtn, "images/main/btn_album");
  PizzaAlbum* album = BuildPizzaAlbum(canvas);
  AddButton(albumBtn, [a = Ref<PizzaAlbum>(album)] {
    if (PizzaAlbum* live = a.get()) live->Open();
  });

  info->SetTag(UIResize::kRightTag);

  // Last, so that every edge button is placed before it is moved clear of a cut-out.
  menuObject->AddComponent<UIResize>();
}

}  // namespace

void RegisterMainScene() { engine::SceneManager::Register("MainScene", BuildMainScene); }

}  // namespace content
