#pragma once
// The dough on the table, shown as one of its shapes, smallest first. Every third
// touch of the rolling pin ends a rolling cycle: two cycles grow the shape by 5 percent
// each, the third swaps it for the next shape and fills a quarter of the gauge. The last
// shape completes the step.
#include <memory>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/physics2d/collider2d.hpp"
#include "engine/resources/assets.hpp"
#include "engine/ui/selectable.hpp"
#include "game/kitchen/dough_stick.hpp"

class dough : public engine::Component, public engine::ITriggerHandler2D {
 public:
  static constexpr float sclaeRate = 1.05f;  // growth of one cycle
  static constexpr int kTouchesPerCycle = 3;
  static constexpr int kCyclesPerShape = 3;
  static constexpr float kShapeProgress = 0.25f;

  int doughCnt = 0;                    // cycles completed on the current shape
  int curActivateDough = 0;            // index of the shown shape
  engine::Ref<engine::Slider> slider;  // shaping progress
  engine::RoutineHandle scaleCoroutine;
  int curDouchCnt = 1;  // touches of the current cycle, counted from 1
  std::vector<engine::Ref<engine::GameObject>> shapes;        // set by the scene, smallest first
  std::vector<std::shared_ptr<engine::Sprite>> rainBowDoghs;  // per shape
  engine::Ref<engine::Animator> particleAnim;                 // trigger "circle"
  std::vector<engine::Ref<Stick>> rollingPins;  // set by the scene; the first live one is put away

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  [[nodiscard]] bool OnLastShape() const;
  // Nothing for an index outside the shapes.
  [[nodiscard]] engine::GameObject* ShapeAt(int index) const;

 private:
  engine::Routine RollingCycle();
  void SwitchToNextShape();
  void CompleteShaping();
};
