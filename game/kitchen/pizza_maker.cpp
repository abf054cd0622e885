#include "game/kitchen/pizza_maker.hpp"

#include "engine/core/log.hpp"
#include "engine/ui/graphic.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"

void PizzaMaker::ChangeDough() {
  if (PizzaSceneManager::curDough != DoughType::RainBow) return;
  PizzaSceneManager* manager = PizzaSceneManager::Instance.get();
  engine::GameObject* pizza = manager ? manager->pizzaObj.get() : nullptr;
  if (!pizza) {
    engine::Log::Error("PizzaMaker: no pizza object to colour");
    return;
  }
  auto setPicture = [&](std::size_t child, const std::shared_ptr<engine::Sprite>& sprite) {
    engine::GameObject* o = pizza->GetChild(child);
    engine::Image* image = o ? o->GetComponent<engine::Image>() : nullptr;
    if (!image) {
      engine::Log::Error("PizzaMaker: the pizza has no picture at child " + std::to_string(child));
      return;
    }
    image->SetSprite(sprite);
  };
  setPicture(1, rainbowDough);
  setPicture(2, rainbowCurst);
}
