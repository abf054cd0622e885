/*
 * Turns whisk passes into progress on the mix gauge. Each zone counts its own passes, while the
 * gauge and canNextStep are shared, so whichever zone brings the gauge to the top runs CompleteMix
 * for them all.
 */
#include "game/kitchen/mix_trigger.hpp"

#include <sstream>

#include "engine/core/log.hpp"
#include "game/kitchen/mix_manager.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "game/kitchen/tool_obj.hpp"
#include "game/kitchen/tutorial_hints.hpp"
#include "game/shell/game_data.hpp"
#include "game/sound/lumo_sound_manager.hpp"

using engine::Log;
using Lumora::Util::LumoSoundManager;

namespace {

// The gauge climbs by repeated float additions of 0.1, so the test stays a little under 1 to allow
// for rounding.
constexpr float kMixDone = 0.99f;

std::string Shortest(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

void MixTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
  // Only the whisk stirs: the shared pizza and other steps' colliders may overlap the bowl.
  if (!other.gameObject().GetComponent<ToolObj>()) return;
  MixManager* mix = MixManager::Instance().get();
  if (!mix) {
    Log::Error("MixTrigger: no mix manager");
    return;
  }
  LumoSoundManager::Instance()->PlaySound(mix->step1_mix, 1);
  // Four passes split over two zones raise nothing; from an empty gauge, ten rises take forty
  // counted passes.
  collideCnt += 1;
  if (collideCnt < kPassesPerRise) return;

  Log::Info("Mix Action");
  engine::SetActiveIfAlive(mix->tutoObjRotate, false);
  engine::Slider* gauge = mix->slider.get();
  if (gauge) gauge->SetValue(gauge->value() + kRise);
  mix->DoBubble();
  // canNextStep keeps later rises from completing the same mix again.
  if (!canNextStep() && gauge && gauge->value() > kMixDone) {
    Log::Info(Shortest(gauge->value()));
    CompleteMix();
  }
  collideCnt = 0;
}

// Uses the mix manager unchecked; OnTriggerEnter2D has already made sure there is one.
void MixTrigger::CompleteMix() {
  MixManager* mix = MixManager::Instance().get();
  canNextStep() = true;
  LumoSoundManager::Instance()->PlaySound(mix->step1_checkbutton, 1);
  Log::Info("다음 단계로 이동 가능");
  engine::SetActiveIfAlive(mix->tool, false);
  PizzaSceneManager* scene = PizzaSceneManager::Instance().get();
  if (!scene) Log::Error("MixTrigger: no step controller to show the check button");
  if (scene) scene->CompleteStep();
  mix->DoParticle("circle");
  if (GlowController* glows = GlowController::Instance().get()) glows->StopAllGlowAnim();
  engine::SetActiveIfAlive(mix->tutoObjRotate, false);
  if (!GameData::GetTutorialStateNext()) {
    GameData::SaveTutorialStateNext();
    if (scene) scene->ShowNextBtnHint(true);
  }
}

void MixTrigger::OnDisable() { canNextStep() = false; }
