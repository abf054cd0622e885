/*
 * Registers the first manager to wake as the run's dough step and hides the shared check button,
 * which dough::CompleteShaping shows again.
 */
#include "game/kitchen/dough_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"

void DoughManager::Awake() {
  // A later manager leaves before reaching the button, so it cannot hide it once shaping has
  // brought it back.
  if (Instance()) return;
  Instance() = this;
  PizzaSceneManager* scene = PizzaSceneManager::Instance().get();
  engine::GameObject* check = scene ? scene->checkBtn.get() : nullptr;
  if (!check) {
    engine::Log::Error("DoughManager: no check button to hide");
    return;
  }
  check->SetActive(false);
  check->transform().SetLocalScale({1, 1, 1});
}

namespace {

// The live dough step of this run, or none.
struct DoughManagerRunState {
  engine::Ref<DoughManager> Instance;
};

}  // namespace

engine::Ref<DoughManager>& DoughManager::Instance() {
  return engine::RunState<DoughManagerRunState>().Instance;
}
