#include "game/kitchen/pizza_scene_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/core/scene_manager.hpp"
#include "game/services/platform/stopping_point.hpp"
#include "game/sound/lumo_sound_manager.hpp"

using engine::Log;
using Lumora::Util::LumoSoundManager;

void PizzaSceneManager::Awake() {
  Instance() = this;
  checkBtnAnimator = checkBtn ? checkBtn->GetComponent<engine::Animator>() : nullptr;
  if (!checkBtnAnimator) Log::Error("PizzaSceneManager: the check button has no animator");
  LumoSoundManager* sound = LumoSoundManager::Instance();
  sound->StopBGM();
  sound->PlayBGM(gameBGMClip);
}

void PizzaSceneManager::OnDisable() {
  // Step and dough live in the kitchen run, not in this component, so they are put back here for
  // the next visit to start from the beginning.
  curStep() = StepType::Mix;
  curDough() = DoughType::Default;
}

void PizzaSceneManager::SwitchStepObject(StepType step, bool active) {
  const auto at = static_cast<std::size_t>(step);
  engine::GameObject* object = at < stepObjects.size() ? stepObjects[at].get() : nullptr;
  if (!object) {
    Log::Error("PizzaSceneManager: no step object for " + std::string(StepTypeName(step)));
    return;
  }
  object->SetActive(active);
}

void PizzaSceneManager::DoNextStep() {
  // The step waits for a break that began at its end; a second press meanwhile is not a
  // second step.
  if (nextStepWaiting_) return;
  if (curStep() == StepType::Mix) ShowNextBtnHint(false);
  LumoSoundManager::Instance()->PlaySound(btnClip, 1);
  // The step just finished is a place where a break may begin; the next one starts when
  // the break is over.
  nextStepWaiting_ = true;
  engine::Ref<PizzaSceneManager> self = this;
  Lumora::Util::StoppingPoint::Reached("kitchen step", [self] {
    if (PizzaSceneManager* kitchen = self.get()) kitchen->GoToNextStep();
  });
}

void PizzaSceneManager::GoToNextStep() {
  nextStepWaiting_ = false;
  if (curStep() == StepType::End) {
    engine::SceneManager::LoadScene("PizzaScene");
    return;
  }
  SwitchStepObject(curStep(), false);
  curStep() = static_cast<StepType>(static_cast<std::int32_t>(curStep()) + 1);
  SwitchStepObject(curStep(), true);
  // The handle is kept after the routine ended: the attention animation then still runs
  // and needs its "stop".
  if (checkBtnCoroutine.id().generation != 0) {
    if (engine::Animator* animator = checkBtnAnimator.get()) animator->SetTrigger("stop");
    StopRoutine(checkBtnCoroutine);
    checkBtnCoroutine.reset();
  }
}

void PizzaSceneManager::DoHomeBtn() {
  LumoSoundManager::Instance()->PlaySound(btnClip, 1);
  engine::SceneManager::LoadScene("MainScene");
}

void PizzaSceneManager::CompleteStep() {
  if (engine::GameObject* button = checkBtn.get()) button->SetActive(true);
  MixManagerCheckBtnAnim();
}

void PizzaSceneManager::ShowNextBtnHint(bool shown) {
  if (engine::GameObject* hint = nextBtnHint.get())
    hint->SetActive(shown);
  else
    Log::Error("PizzaSceneManager: the scene has no next-button hint");
}

void PizzaSceneManager::MixManagerCheckBtnAnim() {
  // A second request replaces the first, which could otherwise never be cancelled.
  if (checkBtnCoroutine.IsRunning()) StopRoutine(checkBtnCoroutine);
  checkBtnCoroutine = StartRoutine(CheckBtnAttention());
}

engine::Routine PizzaSceneManager::CheckBtnAttention() {
  // Stopping the routine during this wait means the trigger below is never set.
  co_await engine::Seconds(3);
  Log::Info("check btn anim");
  if (engine::Animator* animator = checkBtnAnimator.get()) animator->SetTrigger("anim");
}

void CanvasUI::DoNextStep() {
  PizzaSceneManager::curStep() =
      static_cast<StepType>(static_cast<std::int32_t>(PizzaSceneManager::curStep()) + 1);
}

namespace {

// The live step controller of this run, or none once the kitchen is gone.
struct PizzaSceneManagerRunState {
  engine::Ref<PizzaSceneManager> Instance;
};

}  // namespace

engine::Ref<PizzaSceneManager>& PizzaSceneManager::Instance() {
  return engine::RunState<PizzaSceneManagerRunState>().Instance;
}
