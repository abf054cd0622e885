#pragma once
// One level of the slicing puzzle: five pizzas, one after another, each cut four times.
// After a pizza's fourth cut its pieces fall away one by one and each earns points by how
// near its surface area comes to `threshold`; 1.5 seconds later the next pizza comes, and
// after the fifth the level's accuracy goes to "Level End".
#include <array>
#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "game/slice/pizza_levels.hpp"

class Game : public engine::Component {
 public:
  static constexpr float threshold = PizzaLevels::kTargetArea;
  static constexpr std::int32_t kPizzas = 5;
  static constexpr std::int32_t kCutsPerPizza = 4;

  static engine::Ref<Game>& instance();

  // Set by the scene.
  engine::Ref<engine::GameObject> container;
  engine::Ref<engine::Text> pizzaCounter;
  engine::Ref<engine::Text> cutsCounter;
  engine::Ref<engine::Slider> progress;  // its value is the accuracy

  std::int32_t currentPizza = 1;
  std::int32_t cuts = kCutsPerPizza;
  float accuracy = 0;

  void Start() override;
  void OnDestroy() override;

  // One cut was made.
  void SetCuts();
  // True while the current pizza has cuts left.
  [[nodiscard]] bool CheckCuts() const { return cuts > 0; }
  // The current pizza's designed strokes as drags on the screen, in pixels.
  [[nodiscard]] std::array<std::array<engine::Vec2, 2>, 4> DesignedScreenStrokes() const;

 private:
  void LoadPizza();
  void RemoveParts();
  void Score(engine::GameObject& part);
  engine::Routine FallAndScore(engine::Ref<engine::GameObject> part, float delay);
  engine::Routine DestroyLater(engine::Ref<engine::GameObject> part);
  engine::Routine NextPizza();
  void ShowCounters();
};
