#pragma once
// The pizza kitchen's step controller: switches the step objects on and off, owns the
// shared check (next) button and the home button, and starts the kitchen music.
#include <array>
#include <cstddef>
#include <memory>

#include "engine/anim/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/resources/assets.hpp"
#include "game/kitchen/kitchen_run.hpp"
#include "game/kitchen/step_type.hpp"

class PizzaMaker;

class PizzaSceneManager : public engine::Component {
 public:
  // The run's step and dough (see KitchenRun).
  static StepType& curStep() { return CurrentKitchenRun().curStep; }
  static DoughType& curDough() { return CurrentKitchenRun().curDough; }
  static engine::Ref<PizzaSceneManager>& Instance();

  // Set by the scene.
  engine::Ref<engine::GameObject> go_steps;
  // The object of each step, by step value; Dummy's is never switched.
  std::array<engine::Ref<engine::GameObject>, static_cast<std::size_t>(StepType::End) + 1>
      stepObjects;
  engine::Ref<engine::GameObject> nextBtnHint;  // the first-time hand at the check button
  engine::Ref<PizzaMaker> pizzaMaker;
  std::shared_ptr<engine::AudioClip> gameBGMClip;
  engine::Ref<engine::GameObject> pizzaObj;
  std::shared_ptr<engine::AudioClip> btnClip;
  engine::Ref<engine::GameObject> checkBtn;

  engine::Ref<engine::Animator> checkBtnAnimator;
  engine::RoutineHandle checkBtnCoroutine;  // the pending attention routine, if any

  void Awake() override;
  void OnDisable() override;

  // The current step is finished: the next one starts now, or once the break that begins
  // here is over.
  void DoNextStep();
  void DoHomeBtn();
  // The current step is complete: the check button shows and, unless the child goes on
  // first, asks for attention after 3 seconds.
  void CompleteStep();
  // (Re)starts the check button's attention routine; a pending one is stopped first.
  void MixManagerCheckBtnAnim();
  // Shows or hides the first-time hand at the check button.
  void ShowNextBtnHint(bool shown);
  // Waits 3 seconds, then asks the check button for attention.
  [[nodiscard]] engine::Routine CheckBtnAttention();

 private:
  void SwitchStepObject(StepType step, bool active);
  void GoToNextStep();
  bool nextStepWaiting_ = false;
};

// Advances the step counter alone; no object is switched.
class CanvasUI : public engine::Component {
 public:
  void DoNextStep();
};
