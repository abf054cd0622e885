// "MainScene": the main menu, with the way into the kitchen and to the runner game.
#include "content/scenes.hpp"
#include "content/ui_builders.hpp"

namespace content {
namespace {

using engine::GameObject;

void BuildMainScene() {
  MakeCamera({0.53f, 0.81f, 0.98f, 1});
  GameObject* canvas = MakeCanvas("Canvas");
  AddImage(MakeFill("bg", canvas), "images/main/bg_main", {0.53f, 0.81f, 0.98f, 1});
  GameObject* pizza = MakeRect("pizzaBtn", canvas, {0.5f, 0.5f}, {-260, -60}, {360, 300});
  AddImage(pizza, "images/main/btn_pizza", {1.0f, 0.78f, 0.30f, 1});
  AddButton(pizza, [] { engine::SceneManager::LoadScene("PizzaScene"); });
  GameObject* run = MakeRect("runBtn", canvas, {0.5f, 0.5f}, {260, -60}, {360, 300});
  AddImage(run, "images/main/btn_run", {0.45f, 0.80f, 0.45f, 1});
  AddButton(run, [] { engine::SceneManager::LoadScene("GameScene"); });
}

}  // namespace

void RegisterMainScene() { engine::SceneManager::Register("MainScene", BuildMainScene); }

}  // namespace content
