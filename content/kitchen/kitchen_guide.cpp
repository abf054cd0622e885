// The kitchen's spoken guidance: one line per step that asks something of the child, a
// hint hand for each on a canvas above the steps, and Maru's face in the top-right corner
// that says the line again.
#include "game/kitchen/kitchen_guide.hpp"

#include "content/kitchen/kitchen_scene.hpp"
#include "content/ui_builders.hpp"
#include "engine/resources/resources.hpp"
#include "game/kitchen/tutorial_hints.hpp"

namespace content::kitchen {
namespace {

using engine::GameObject;
using engine::Vec2;

struct StepGuidance {
  StepType step;
  const char* line;
  Vec2 target;  // what the hand points at, from the screen's centre
};

// The hand's tip is the top-left corner of its picture.
constexpr Vec2 kHandFromTarget{75, -75};
constexpr Vec2 kHandSize{150, 150};

constexpr StepGuidance kGuidance[] = {
    {StepType::Mix, "Sounds/game/guide/guide_mix", {-480, -65}},        // the ingredients
    {StepType::Dough, "Sounds/game/guide/guide_dough", {0, 200}},       // the rolling pin
    {StepType::Source, "Sounds/game/guide/guide_sauce", {490, 70}},     // the sauce bowls
    {StepType::Topping, "Sounds/game/guide/guide_topping", {490, 70}},  // the toppings
    {StepType::Oven, "Sounds/game/guide/guide_oven", {-470, -20}},      // the green zone
};

GameObject* HintHand(GameObject* canvas, const StepGuidance& g) {
  GameObject* hand = MakeRect(std::string("guideHand") + std::string(StepTypeName(g.step)), canvas,
                              {0.5f, 0.5f}, g.target + kHandFromTarget, kHandSize);
  AddImage(hand, "images/tutorial/hand")->raycastTarget = false;
  auto* flip = hand->AddComponent<TutorialController>();
  flip->tutoImages = {engine::Resources::Load<engine::Sprite>("images/tutorial/hand"),
                      engine::Resources::Load<engine::Sprite>("images/tutorial/hand_press")};
  hand->SetActive(false);
  return hand;
}

}  // namespace

void BuildKitchenGuide(KitchenScene& kitchen, GameObject* managerObject) {
  auto* guide = managerObject->AddComponent<KitchenGuide>();
  GameObject* hands = MakeCanvas("Canvas_Guide", 11);
  for (const StepGuidance& g : kGuidance) {
    const auto slot = static_cast<std::size_t>(g.step);
    guide->linePaths[slot] = g.line;
    guide->hintHands[slot] = HintHand(hands, g);
  }
  GameObject* button =
      HoldToEdge(MakeRect("guideBtn", kitchen.canvas, {1, 1}, {-90, -90}, {140, 140}));
  AddImage(button, "images/kitchen/btn_guide");
  AddButton(button, [g = engine::Ref<KitchenGuide>(guide)] {
    if (g) g->DoGuide();
  });
}

}  // namespace content::kitchen
