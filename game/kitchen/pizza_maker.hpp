#pragma once
// Builds the shared pizza: takes the selected topping and switches the dough pictures.
#include <memory>

#include "engine/core/component.hpp"
#include "engine/resources/assets.hpp"

class PizzaMaker : public engine::Component {
 public:
  std::shared_ptr<engine::Sprite> rainbowDough;
  std::shared_ptr<engine::Sprite> rainbowCurst;
  int selGridInt = -1;  // the topping chosen on the toppings page

  // With rainbow dough, the dough (child 1) and crust (child 2) pictures turn rainbow.
  void ChangeDough();
};
