#pragma once
// Shows the shared pizza only from the step on which it is worked on (the sauce), so that
// it neither covers the bowl and the rolling pin nor takes their touches.
#include "engine/core/component.hpp"
#include "game/kitchen/step_type.hpp"

class PizzaStage : public engine::Component {
 public:
  engine::Ref<engine::GameObject> pizza;
  StepType firstStep = StepType::Source;

  void Awake() override { Apply(); }
  void Update() override { Apply(); }

 private:
  void Apply();
};
