#pragma once
// What the kitchen's step builders share while "PizzaScene" is being built: the canvas,
// the step objects and the shared pizza and controller.
#include <array>

#include "engine/core/game_object.hpp"
#include "game/kitchen/step_type.hpp"

class PizzaSceneManager;

namespace content::kitchen {

struct KitchenScene {
  engine::GameObject* canvas = nullptr;        // the screen-space canvas of the kitchen
  std::array<engine::GameObject*, 8> steps{};  // indexed by StepType
  engine::GameObject* pizza = nullptr;         // "pizzaObj"
  engine::GameObject* checkBtn = nullptr;
  PizzaSceneManager* manager = nullptr;

  [[nodiscard]] engine::GameObject* step(StepType s) const {
    return steps[static_cast<std::size_t>(s)];
  }
};

// Each fills its step object (a full-screen rectangle under the step container).
void BuildMixStep(KitchenScene& kitchen);
void BuildDoughStep(KitchenScene& kitchen);
void BuildSauceStep(KitchenScene& kitchen);
void BuildToppingStep(KitchenScene& kitchen);
void BuildOvenStep(KitchenScene& kitchen);
void BuildCuttingStep(KitchenScene& kitchen);
void BuildEndingStep(KitchenScene& kitchen);
// The spoken line of each step, its hint hands and the guide button; on the manager's object.
void BuildKitchenGuide(KitchenScene& kitchen, engine::GameObject* managerObject);

}  // namespace content::kitchen
