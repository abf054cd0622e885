// "PizzaScene": the kitchen. A step container with one object per step (only Mix shown
// at the start), the shared pizza, the check button, the home button and the next-button
// hint.
#include "content/kitchen/kitchen_scene.hpp"
#include "content/scenes.hpp"
#include "content/ui_builders.hpp"
#include "engine/anim/animator.hpp"
#include "engine/resources/resources.hpp"
#include "game/kitchen/pizza_maker.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "game/kitchen/pizza_stage.hpp"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Resources;

constexpr Color kKitchenWall{1.0f, 0.93f, 0.80f, 1};

engine::AnimatorController CheckButtonAnimation() {
  engine::AnimatorController c;
  c.defaultState = "Idle";
  c.states = {"Idle", "Attention"};
  // "*" matches whichever state is current, so "anim" starts the attention state and "stop" ends
  // it without a transition for each pair of states.
  c.transitions = {{"*", "anim", "Attention"}, {"*", "stop", "Idle"}};
  return c;
}

GameObject* BuildPizza(GameObject* canvas) {
  GameObject* pizza = MakeRect("pizzaObj", canvas, {0.5f, 0.5f}, {0, -20}, {420, 420});
  // Shadow, dough and crust are made in drawing order, each over the one before; swapping these
  // lines would hide the crust's rim under the dough.
  AddImage(MakeFill("pizzaShadow", pizza), "images/kitchen/pizza_shadow");
  engine::Image* dough = AddImage(MakeFill("pizzaDough", pizza), "images/kitchen/pizza_dough");
  engine::Image* crust = AddImage(MakeFill("pizzaCrust", pizza), "images/kitchen/pizza_crust");
  GameObject* centre = MakeRect("pizzaCenter", pizza, {0.5f, 0.5f}, {0, 0}, {10, 10});
  auto* maker = pizza->AddComponent<PizzaMaker>();
  maker->doughPicture = dough;
  maker->crustPicture = crust;
  maker->centre = centre;
  // The rainbow sprites are loaded up front and only stored; the pizza starts with the plain
  // pictures set above.
  maker->rainbowDough = Resources::Load<engine::Sprite>("images/kitchen/pizza_dough_rainbow");
  maker->rainbowCurst = Resources::Load<engine::Sprite>("images/kitchen/pizza_crust_rainbow");
  return pizza;
}

// Builds from the back forwards, as later children of a canvas are drawn over earlier ones: wall
// picture, steps, pizza, then buttons. The manager comes first because the step table and the
// button callbacks need it, and its remaining fields are filled at the end, once their objects
// exist.
void BuildPizzaScene() {
  MakeCamera(kKitchenWall);
  GameObject* managerObject = GameObject::Create("PizzaSceneManager");
  auto* manager = managerObject->AddComponent<PizzaSceneManager>();
  managerObject->AddComponent<CanvasUI>();

  GameObject* canvas = MakeCanvas("Canvas");
  MakeCover("bg", canvas, "images/kitchen/bg_kitchen");

  // Lives only while the scene is being built, so a callback that runs later must capture what it
  // needs and not a reference to this.
  kitchen::KitchenScene kitchen;
  kitchen.canvas = canvas;
  kitchen.manager = manager;
  GameObject* steps = MakeFill("go_steps", canvas);
  // Runs up to and including End and uses k as the index into both tables, so the StepType values
  // must stay contiguous from 0 and fit the 8 slots of `steps`.
  for (int k = 0; k <= static_cast<int>(StepType::End); ++k) {
    GameObject* step = MakeFill(std::string(StepTypeName(static_cast<StepType>(k))), steps);
    step->SetActive(k == static_cast<int>(StepType::Mix));
    kitchen.steps[static_cast<std::size_t>(k)] = step;
    manager->stepObjects[static_cast<std::size_t>(k)] = step;
  }

  GameObject* pizza = BuildPizza(canvas);
  kitchen.pizza = pizza;

  GameObject* check = HoldToEdge(MakeRect("checkBtn", canvas, {1, 0}, {-110, 110}, {160, 160}));
  AddImage(check, "images/kitchen/btn_check");
  check->AddComponent<engine::Animator>()->SetController(CheckButtonAnimation());
  AddButton(check, [m = engine::Ref<PizzaSceneManager>(manager)] {
    if (m) m->DoNextStep();
  });

  GameObject* home = HoldToEdge(MakeRect("homeBtn", canvas, {0, 1}, {90, -90}, {130, 130}));
  AddImage(home, "images/common/btn_home");
  AddButton(home, [m = engine::Ref<PizzaSceneManager>(manager)] {
    if (m) m->DoHomeBtn();
  });

  GameObject* tutoCanvas = MakeCanvas("Canvas_Tuto_Next", 10);
  // The hand's picture points up and to the left; turned over, it points at the button.
  GameObject* hint =
      HoldToEdge(MakeRect("tutoNextHand", tutoCanvas, {1, 0}, {-235, 235}, {150, 150}));
  // The half turn moves the fingertip from the picture's top-left corner to its bottom-right, {75,
  // -75} from its middle. From {-235, 235} that reaches {-160, 160}, inside the button centred on
  // {-110, 110}.
  hint->transform().SetLocalEulerAngles({0, 0, 180});
  AddImage(hint, "images/tutorial/hand")->raycastTarget = false;
  hint->SetActive(false);
  manager->nextBtnHint = hint;

  kitchen.checkBtn = check;
  // The step builders read their objects out of `kitchen`, so its fields must be set before this
  // point. What they add still draws beneath the pizza and the buttons, because it goes under
  // `go_steps`, which was made earlier.
  kitchen::BuildMixStep(kitchen);
  kitchen::BuildDoughStep(kitchen);
  kitchen::BuildSauceStep(kitchen);
  kitchen::BuildToppingStep(kitchen);
  kitchen::BuildOvenStep(kitchen);
  kitchen::BuildCuttingStep(kitchen);
  kitchen::BuildEndingStep(kitchen);
  kitchen::BuildKitchenGuide(kitchen, managerObject);

  managerObject->AddComponent<PizzaStage>()->pizza = pizza;

  manager->go_steps = steps;
  manager->pizzaObj = pizza;
  // Finds the PizzaMaker that BuildPizza added, since that function returns only the object.
  manager->pizzaMaker = pizza->GetComponent<PizzaMaker>();
  manager->checkBtn = check;
  manager->gameBGMClip = Resources::Load<engine::AudioClip>("Sounds/bgm/kitchen_bgm");
  manager->btnClip = Resources::Load<engine::AudioClip>("Sounds/common/btn_click");
}

}  // namespace

// Hands over the function without calling it; nothing is built at registration.
void RegisterPizzaScene() { engine::SceneManager::Register("PizzaScene", BuildPizzaScene); }

}  // namespace content
