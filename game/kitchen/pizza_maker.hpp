#pragma once
// Builds the shared pizza: turns taps on the pizza into topping pieces, tells the sauce
// step when the finger paints on it, and switches the dough pictures.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/resources/assets.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"

class CookChangeObj;

class PizzaMaker : public engine::Component {
 public:
  // The topping templates (prefab paths), topping i at entry i - 1; loaded on enable.
  // A template that is missing leaves its entry empty.
  std::vector<std::string> toppings;
  int selGridInt = 1;  // the topping the next tap places; below 1 places nothing

  // Set by the scene.
  std::shared_ptr<engine::Sprite> rainbowDough;
  std::shared_ptr<engine::Sprite> rainbowCurst;
  engine::Ref<engine::Image> doughPicture;
  engine::Ref<engine::Image> crustPicture;
  engine::Ref<engine::GameObject> centre;  // the anchor at the pizza's middle
  engine::Ref<engine::Canvas> myCanvas;    // maps the finger to a place on the pizza
  // Every piece placed, in placing order, for the oven to bake; filled as pieces land.
  std::vector<engine::Ref<CookChangeObj>> pieces;

  void OnEnable() override;
  void Update() override;

  // Bound to topping button idx.
  void SelectTopping(int idx);
  // With rainbow dough, the dough and crust pictures turn rainbow.
  void ChangeDough();

 private:
  // The finger's point in the world of `myCanvas`; nothing without a canvas.
  [[nodiscard]] std::optional<engine::Vec3> PointerOnCanvas(engine::Vec2 screen) const;
  void DoTopping(engine::Vec3 where);
};
