#pragma once
// The five-second countdown a game-over canvas shows from its first showing: 5, 4, 3, 2, 1,
// one second each, then a new run ("GameScene"). Hiding the canvas stops it.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/graphic.hpp"

class AutoMoveCountdown : public engine::Component {
 public:
  static constexpr int kSeconds = 5;
  engine::Ref<engine::Text> countText;
  engine::RoutineHandle autoMoveRoutine;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine corAutoMove();
  bool shown_ = false;
};
