/*
 * Runs the bowl side of the mixing step. A button tap enters at PushObjInBowl, which turns away
 * bad indexes, repeats and a full bowl before AddIngredient changes the bowl, the dough and the
 * whisk. Stirring comes from MixTrigger, which raises the gauge slider and calls DoBubble and
 * DoParticle here; Update reads that slider back and redraws the forming dough. Awake has to run
 * before a zone can find the manager through Instance.
 */
#include "game/kitchen/mix_manager.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/core/time.hpp"
#include "game/kitchen/pizza_maker.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "game/kitchen/tutorial_hints.hpp"
#include "game/services/platform/language.hpp"
#include "game/shell/game_data.hpp"
#include "game/sound/lumo_sound_manager.hpp"
#include "game/sound/voice_clip.hpp"

using engine::Log;
using Lumora::Util::LumoSoundManager;

namespace {

// Above this the bowl is as good as full and takes no more ingredients.
constexpr float kBowlFull = 0.95f;

}  // namespace

void MixManager::Awake() {
  for (const MixIngredientInfo& info : MixIngredientCatalog())
    VoiceOf(info.ingredient) = Lumora::Util::LoadVoice(info.voicePath);
  Instance() = this;
  // The flag is saved as the hint comes up, so a later visit that finds it set skips the hand.
  if (!GameData::GetTutorialStateMix()) {
    GameData::SaveTutorialStateMix();
    engine::SetActiveIfAlive(tutoObj, true);
  }
}

void MixManager::Start() {
  PizzaSceneManager* scene = PizzaSceneManager::Instance().get();
  if (scene && scene->checkBtn)
    scene->checkBtn->SetActive(false);
  else
    Log::Error("MixManager: no check button to hide");
}

void MixManager::Update() {
  if (const engine::Slider* gauge = slider.get()) ShowDoughForming(gauge->value());
}

void MixManager::ShowDoughForming(float mixed) {
  mixed = engine::Clamp01(mixed);
  // shownMixed_ starts at -1, which no clamped value equals, so the first call draws; after that
  // an unchanged gauge ends here.
  if (mixed == shownMixed_) return;
  shownMixed_ = mixed;
  // Pictures of ingredients not yet added fade too, so one dropped in at gauge 0.4 appears at
  // alpha 0.6 like the rest.
  for (const auto& content : bowlContents)
    if (engine::GameObject* o = content.get())
      if (auto* picture = o->GetComponent<engine::Image>()) picture->color.a = 1 - mixed;
  engine::Image* ball = doughBall.get();
  if (!ball) return;
  ball->gameObject().SetActive(mixed > 0);
  // Chosen again at each redraw, because the candy can turn the dough to rainbow partway through
  // the mix.
  const auto& sprite =
      PizzaSceneManager::curDough() == DoughType::RainBow ? doughBallRainbow : doughBallPlain;
  if (sprite) ball->SetSprite(sprite);
  ball->color.a = mixed;
  // It swells from a small lump into the whole ball.
  const float size = 0.55f + 0.45f * mixed;
  // At gauge 0.5 the scale is 0.55 + 0.225 = 0.775.
  ball->transform().SetLocalScale({size, size, 1});
}

// The enum value indexes the array unchecked. Returning a reference lets Awake store the loaded
// clip through it.
MixManager::Clip& MixManager::VoiceOf(Ingredient ingredient) {
  return ingredientVoices[static_cast<std::size_t>(ingredient)];
}

MixManager::Clip& MixManager::EffectOf(Ingredient ingredient) {
  return ingredientEffects[static_cast<std::size_t>(ingredient)];
}

bool MixManager::IsInBowl(Ingredient ingredient) const {
  return inBowl_[static_cast<std::size_t>(ingredient)];
}

void MixManager::PushObjInBowl(int idx) {
  engine::SetActiveIfAlive(tutoObj, false);
  // The code below indexes arrays with idx unchecked, so a value outside 0 to 5 must stop here.
  if (idx < 0 || idx >= kIngredientCount) {
    Log::Warning("MixManager: no ingredient " + std::to_string(idx));
    return;
  }
  const auto ingredient = static_cast<Ingredient>(idx);
  LumoSoundManager* sound = LumoSoundManager::Instance();
  // The button still takes the tap, so that the child hears it is already in.
  if (IsInBowl(ingredient)) {
    sound->PlaySound(step1_alreadyIn, 1);
    return;
  }
  // Tested after the repeat check, so a full bowl still answers for an ingredient it holds but
  // silently ignores a new one. At gauge 0.9 a new one is still taken. Without a gauge the bowl
  // never counts as full.
  if (engine::Slider* gauge = slider.get(); gauge && gauge->value() > kBowlFull) return;

  // Nothing in this class clears the mark, so each ingredient goes in once in the manager's life.
  inBowl_[static_cast<std::size_t>(idx)] = true;
  ShowUsed(idx);
  sound->PlaySound(VoiceOf(ingredient), 1);
  sound->PlaySound(EffectOf(ingredient), 1);
  AddIngredient(idx);
}

void MixManager::ShowUsed(int idx) {
  const auto at = static_cast<std::size_t>(idx);
  if (engine::Selectable* button = ingredientButtons[at].get()) {
    if (auto* picture = button->gameObject().GetComponent<engine::Image>())
      picture->color.a = kUsedButtonAlpha;
  } else {
    Log::Warning("MixManager: no button for ingredient " + std::to_string(idx));
  }
  engine::SetActiveIfAlive(usedMarks[at], true);
}

void MixManager::AddIngredient(int idx) {
  DoParticle("framework");
  Log::Info("bowl 에 " + std::to_string(idx) + "를 넣습니다.");
  if (engine::GameObject* content = bowlContents[static_cast<std::size_t>(idx)].get())
    content->SetActive(true);
  else
    Log::Warning("MixManager: the bowl has no picture for ingredient " + std::to_string(idx));

  // Repeats are turned away in PushObjInBowl, so this counts different ingredients: water, then
  // flour, gives 2 and brings out the whisk.
  activateToolCnt += 1;
  if (activateToolCnt >= 2) {
    if (!GameData::GetTutorialStateMixRotate()) {
      GameData::SaveTutorialStateMixRotate();
      engine::SetActiveIfAlive(tutoObjRotate, true);
    }
    engine::SetActiveIfAlive(tool, true);
    DoParticle("framework");
  }

  // The run holds the new dough kind before ChangeDough is called below.
  if (static_cast<Ingredient>(idx) == Ingredient::Candy) {
    Log::Info("무지개 도우");
    PizzaSceneManager::curDough() = DoughType::RainBow;
  }
  PizzaSceneManager* scene = PizzaSceneManager::Instance().get();
  engine::GameObject* pizza = scene ? scene->pizzaObj.get() : nullptr;
  if (PizzaMaker* maker = pizza ? pizza->GetComponent<PizzaMaker>() : nullptr)
    maker->ChangeDough();
  else
    Log::Error("MixManager: the pizza has no PizzaMaker");

  if (GlowController* glows = GlowController::Instance().get()) glows->StopGlowAnim(idx);
}

// MixTrigger calls this once per rise. With three bubbles, the fourth call finds index 3 out of
// range and does nothing.
void MixManager::DoBubble() {
  if (curBubbleIdx < 0 || static_cast<std::size_t>(curBubbleIdx) >= bubbleObjs.size()) return;
  engine::SetActiveIfAlive(bubbleObjs[static_cast<std::size_t>(curBubbleIdx)], true);
  curBubbleIdx += 1;
}

void MixManager::DoParticle(const std::string& particleName) {
  engine::Animator* particles = particleAnim.get();
  if (!particles) {
    Log::Warning("MixManager: no particle effect for \"" + particleName + "\"");
    return;
  }
  particles->gameObject().SetActive(true);
  particles->SetTrigger(particleName);
}

void MixManager::DoTutoRotateObjAnim() {
  // Started at most once: a handle that was ever set means the hint already circled.
  if (tutoRotateCoroutine.id().generation != 0) return;
  tutoRotateCoroutine = StartRoutine(CircleTutoHand());
}

engine::Routine MixManager::CircleTutoHand() {
  const engine::Ref<engine::GameObject> picture = tutoRotateHand;
  if (!picture) {
    Log::Warning("MixManager: the stirring hint has no picture to circle");
    co_return;
  }
  float x = 0;
  // Runs for as long as the step does; after the hint is hidden it moves an unseen picture.
  while (picture) {
    // x is an angle in radians: at 0 the hand is at (222, -51), a quarter turn later at (97, 74).
    picture->transform().SetLocalPosition(
        {kStirCentre.x + kStirRadius * std::cos(x), kStirCentre.y + kStirRadius * std::sin(x), 0});
    // Ten radians a second closes a circle in about 0.63 seconds, whatever the frame rate.
    x += 10 * engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
}

namespace {

// The live mixing step of this run, or none.
struct MixManagerRunState {
  // Empty until an Awake fills it, so users take the pointer with get() and test it.
  engine::Ref<MixManager> Instance;
};

}  // namespace

engine::Ref<MixManager>& MixManager::Instance() {
  return engine::RunState<MixManagerRunState>().Instance;
}
