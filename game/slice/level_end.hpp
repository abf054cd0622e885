#pragma once
// The end of a level: its accuracy, a title and stars by it, the best stars reached kept,
// and the way on. Three stars open the next level; once the next level is open, replaying
// this one always shows and keeps three stars, and a replay never locks the next again.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"

class LevelEnd : public engine::Component {
 public:
  static engine::Ref<LevelEnd>& instance();

  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> accuracy;
  engine::Ref<engine::Text> message;
  engine::Ref<engine::Button> next;
  engine::Ref<engine::Image> stars;
  // The card's buttons from left to right, kept centred for the ones shown.
  std::vector<engine::Ref<engine::GameObject>> buttonRow;
  float buttonSpacing = 170;

  void Start() override;
  void OnDestroy() override;

  void Restart();
  void SelectLevel();
  void NextLevel();

  // "ACCURACY 92.5%": the accuracy as a short decimal number.
  [[nodiscard]] static std::string AccuracyText(float value);
};
