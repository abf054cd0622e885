// "Menu": the slicing puzzle's front page. A tilted 3D pizza in the current level's look
// floats in the middle with little pieces breathing around it; the big play button sits
// under it, the level list on its left and the gallery on its right, and the settings
// button in the top-right corner opens a panel with the music and sound switches; the
// home button in the top-left corner goes back to the main menu.
#include "content/scenes.hpp"
#include "content/slice/slice_builders.hpp"
#include "content/slice/slice_scenes.hpp"
#include "content/ui_builders.hpp"
#include "engine/scene3d/mesh_renderer.hpp"
#include "game/services/platform/term_text.hpp"
#include "game/slice/menu.hpp"
#include "game/slice/pulse.hpp"
#include "game/slice/slice_texts.hpp"

namespace content::slice {
namespace {

using engine::GameObject;

GameObject* MakeMenuPizza(const std::string& name, GameObject* parent, const PizzaPart& part,
                          engine::Vec3 position, float tilt) {
  GameObject* o = GameObject::Create(name, parent);
  BuildPizzaPart(*o, part, 1);
  o->SetTag("Untagged");  // for looking at, not for cutting
  o->transform().SetLocalPosition(position);
  o->transform().SetLocalEulerAngles({tilt, 0, 0});
  return o;
}

// A switch of the settings panel: its picture, and its "off" mark as child 0.
engine::Button* MakeSwitch(const std::string& name, GameObject* panel, float x,
                           const std::string& picture, Menu* menu, void (Menu::*operation)()) {
  GameObject* o = MakeRect(name, panel, {0.5f, 0.5f}, {x, -10}, {120, 120});
  GameObject* off = MakeRect("off", o, {0.5f, 0.5f}, {0, 0}, {120, 120});
  AddImage(o, picture);
  AddImage(off, "Graphics/UI/Off Mark")->raycastTarget = false;
  return AddButton(o, Call(menu, operation));
}

void BuildMenuScene() {
  engine::Camera* camera = MakeSliceCamera();
  MakeTablecloth(*camera);
  MakeSoundManager();

  PizzaPart whole;
  whole.size = 1.75f;
  GameObject* pizza = MakeMenuPizza("start", nullptr, whole, {0, 0.55f, 0}, 62);

  GameObject* pieces = GameObject::Create("container");
  PizzaPart small;
  small.size = 0.32f;
  const engine::Vec3 places[] = {{-4.3f, 1.7f, 0}, {-5.0f, 0.2f, 0}, {-4.1f, -1.3f, 0},
                                 {4.3f, 1.7f, 0},  {5.0f, 0.2f, 0},  {4.1f, -1.3f, 0}};
  for (int i = 0; i < 6; ++i) {
    const engine::Vec3 place = places[i];
    GameObject* piece = MakeMenuPizza("piece" + std::to_string(i), pieces, small, place, 70);
    auto* pulse = piece->AddComponent<Pulse>();
    pulse->approachSpeed = 0.004f + 0.001f * static_cast<float>(i);
    pulse->growthBound = 1.25f;
    pulse->shrinkBound = 0.8f;
  }

  GameObject* menuObject = GameObject::Create("Menu");
  auto* menu = menuObject->AddComponent<Menu>();
  menu->start = pizza;
  menu->container = pieces;

  GameObject* canvas = MakeCanvas("Canvas");
  MakeWayHome(canvas, {80, -80});
  MakeLabel("title", canvas, {0.5f, 1}, {0, -62}, {900, 100}, TermText::Get(slice_texts::kTitle),
            74, kInk);
  MakePictureButton("startBtn", canvas, {0.5f, 0}, {0, 130}, {210, 210}, "Graphics/UI/Button Play",
                    Call(menu, &Menu::StartGame));
  MakePictureButton("levelBtn", canvas, {0.5f, 0}, {-260, 110}, {150, 150},
                    "Graphics/UI/Button Levels", Call(menu, &Menu::SelectLevel));
  MakePictureButton("galleryBtn", canvas, {0.5f, 0}, {260, 110}, {150, 150},
                    "Graphics/UI/Button Gallery", Call(menu, &Menu::OpenGallery));
  HoldToEdge(&MakePictureButton("settingsBtn", canvas, {1, 1}, {-80, -80}, {120, 120},
                                "Graphics/UI/Button Settings", Call(menu, &Menu::ShowSettings))
                  ->gameObject());

  GameObject* panel =
      HoldToEdge(MakeRect("settingsContainer", canvas, {1, 1}, {-270, -230}, {380, 190}));
  AddImage(panel, "Graphics/UI/Settings Panel");
  menu->musicButton =
      MakeSwitch("musicButton", panel, -80, "Graphics/UI/Button Music", menu, &Menu::EnableMusic);
  menu->soundButton =
      MakeSwitch("soundButton", panel, 80, "Graphics/UI/Button Sound", menu, &Menu::EnableSound);
  menu->settingsContainer = panel;
  panel->SetActive(false);
}

}  // namespace

void RegisterMenuScene() { engine::SceneManager::Register("Menu", BuildMenuScene); }

}  // namespace content::slice
