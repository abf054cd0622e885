/*
 * Compares the run's step with firstStep on every update and switches the pizza only when its
 * active state has to change.
 */
#include "game/kitchen/pizza_stage.hpp"

#include "game/kitchen/pizza_scene_manager.hpp"

void PizzaStage::Apply() {
  engine::GameObject* p = pizza.get();
  if (!p) return;
  const bool shown = PizzaSceneManager::curStep() >= firstStep;
  if (p->activeSelf() != shown) p->SetActive(shown);
}
