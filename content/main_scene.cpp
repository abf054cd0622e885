// "MainScene": the main menu, with the way into the kitchen and to the runner game.
#include "content/scenes.hpp"
#include "content/ui_builders.hpp"

namespace content {
namespace {

using engine::GameObject;

void BuildMainScene() {
  MakeCamera({0.53f, 0.81f, 0.98f, 1});
  GameObject* canvas = MakeCanvas("Canvas");
  AddImage(MakeFill("bg", canvas), "images/main/bg_main");
  GameObject* pizza = MakeRect("pizzaBtn", canvas, {0.5f, 0.5f}, {-260, -40}, {320, 320});
  AddImage(pizza, "images/main/btn_pizza");
  AddButton(pizza, [] { engine::SceneManager::LoadScene("PizzaScene"); });
  GameObject* run = MakeRect("runBtn", canvas, {0.5f, 0.5f}, {260, -40}, {320, 320});
  AddImage(run, "images/main/btn_run");
  AddButton(run, [] { engine::SceneManager::LoadScene("GameScene"); });
}

}  // namespace

void RegisterMainScene() { engine::SceneManager::Register("MainScene", BuildMainScene); }

}  // namespace content
