#pragma once
// Data for decorating pizzas: an ingredient's object templates and its picture, and how far
// from a pizza's centre it may be drawn. The puzzle keeps them with its pizzas; no rule of
// the levels reads them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/resources/assets.hpp"

struct PizzaIngredient {
  std::vector<std::string> templates;  // prefab paths
  std::shared_ptr<engine::Sprite> picture;
};

class PizzaIngredientDrawingBounds : public engine::Component {
 public:
  float circleBoundsRadius = 1;
};
