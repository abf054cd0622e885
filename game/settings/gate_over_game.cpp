#include "game/settings/gate_over_game.hpp"

#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace GateOverGame {

ParentalGate* Ask(ParentalGate::Answer answered) {
  engine::GameObject* root = engine::GameObject::Create("GateCanvas");
  root->AddComponent<engine::RectTransform>();
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = kSortingOrder;
  canvas->Refresh();
  engine::Ref<engine::GameObject> host = root;
  return ParentalGate::Ask(*root, [host, answered = std::move(answered)](bool passed) {
    // The gate has gone already (or is going with the scene); its canvas follows it.
    if (engine::GameObject* canvasLeft = host.get()) engine::World::Require().Destroy(canvasLeft);
    if (answered) answered(passed);
  });
}

}  // namespace GateOverGame
