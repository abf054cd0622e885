#include "game/kitchen/kitchen_guide.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "game/services/platform/language.hpp"
#include "game/sound/lumo_sound_manager.hpp"
#include "game/sound/sound_volumes.hpp"
#include "game/sound/voice_turn.hpp"

using engine::Log;
using Lumora::Util::LumoLanguageManager;
using Lumora::Util::LumoResourceLoader;
using Lumora::Util::LumoSoundManager;

namespace {

std::size_t Slot(StepType step) { return static_cast<std::size_t>(step); }

}  // namespace

void KitchenGuide::Awake() {
  const auto language = LumoLanguageManager::ContentsLanguage();
  for (std::size_t k = 0; k < kSteps; ++k) {
    if (linePaths[k].empty()) continue;
    lines_[k] = LumoResourceLoader::Load<engine::AudioClip>(linePaths[k], language);
    if (!lines_[k]) Log::Warning("KitchenGuide: no spoken line at " + linePaths[k]);
  }
  HideHands();
}

void KitchenGuide::OnDisable() { HideHands(); }

void KitchenGuide::Update() {
  const StepType step = PizzaSceneManager::curStep();
  // A finger is a pointer too: one press, however it came.
  const bool touched = engine::Input::GetMouseButtonDown(0);
  // A new step is handled before touches, so a tap in the same frame cannot swallow its opening
  // line. Hands of the step just left are hidden here too.
  if (step != seenStep_) {
    seenStep_ = step;
    idleSeconds_ = 0;
    HideHands();
    Say(step, false);
    return;
  }
  if (touched) {
    idleSeconds_ = 0;
    // The tap on Maru's face that brought the hand up is not the touch that puts it away.
    if (engine::Time::frameCount() != handsShownFrame_) HideHands();
    return;
  }
  if (engine::Input::GetMouseButton(0)) {
    idleSeconds_ = 0;  // a finger held down (stirring, painting) is busy, not idle
    return;
  }
  idleSeconds_ += engine::Time::deltaTime();
  // Resetting the count makes the reminder repeat: with no touch it comes after 8 seconds, again
  // after 16, and so on.
  if (idleSeconds_ >= kIdleSeconds) {
    idleSeconds_ = 0;
    Say(step, true);
  }
}

void KitchenGuide::DoGuide() {
  idleSeconds_ = 0;
  Say(PizzaSceneManager::curStep(), true);
}

const std::shared_ptr<engine::AudioClip>& KitchenGuide::LineOf(StepType step) const {
  return lines_[Slot(step)];
}

void KitchenGuide::Say(StepType step, bool withHand) {
  const auto& line = lines_[Slot(step)];
  if (!line) return;
  if (withHand) {
    if (engine::GameObject* hand = hintHands[Slot(step)].get()) hand->SetActive(true);
    handsShownFrame_ = engine::Time::frameCount();
  }
  // One line at a time: a newer request replaces one still waiting.
  StopRoutine(pending_);
  pending_ = StartRoutine(Lumora::Util::SayWhenNoVoiceSpeaks(line, kMostWaitSeconds));
}

void KitchenGuide::HideHands() {
  for (auto& hand : hintHands)
    if (engine::GameObject* h = hand.get(); h && h->activeSelf()) h->SetActive(false);
}
