#pragma once
// A zone in the bowl. Every fourth pass of the whisk into it raises the mix gauge by a
// tenth and lets a bubble rise; the pass that fills the gauge completes the mixing step.
#include "engine/core/component.hpp"
#include "engine/physics2d/collider2d.hpp"
#include "game/kitchen/kitchen_run.hpp"

class MixTrigger : public engine::Component, public engine::ITriggerHandler2D {
 public:
  static constexpr int kPassesPerRise = 4;
  static constexpr float kRise = 0.1f;

  // Set when the gauge completes; any zone switched off clears it for the next mix.
  static bool& canNextStep() { return CurrentKitchenRun().canNextStep; }
  int collideCnt = 0;  // passes into this zone since its last rise

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnDisable() override;

 private:
  static void CompleteMix();
};
