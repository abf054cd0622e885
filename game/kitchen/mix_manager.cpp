#include "game/kitchen/mix_manager.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "game/kitchen/pizza_maker.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "game/kitchen/tutorial_hints.hpp"
#include "game/services/platform/language.hpp"
#include "game/shell/game_data.hpp"
#include "game/sound/lumo_sound_manager.hpp"

using engine::Log;
using Lumora::Util::LumoSoundManager;

namespace {

// Above this the bowl is as good as full and takes no more ingredients.
constexpr float kBowlFull = 0.95f;

MixManager::Clip LoadVoice(const char* path) {
  using Lumora::Util::LumoLanguageManager;
  using Lumora::Util::LumoResourceLoader;
  return LumoResourceLoader::Load<engine::AudioClip>(path, LumoLanguageManager::ContentsLanguage());
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

void MixManager::Awake() {
  step1_water_voice = LoadVoice("Sounds/game/step1/step1_water_voice");
  step1_flour_voice = LoadVoice("Sounds/game/step1/step1_flour_voice");
  step1_oil_voice = LoadVoice("Sounds/game/step1/step1_oil_voice");
  step1_salt_voice = LoadVoice("Sounds/game/step1/step1_salt_voice");
  step1_sugar_voice = LoadVoice("Sounds/game/step1/step1_sugar_voice");
  step1_candy_voice = LoadVoice("Sounds/game/step1/step1_candy_voice");
  Instance = this;
  if (!GameData::GetTutorialStateMix()) {
    GameData::SaveTutorialStateMix();
    SetActive(tutoObj, true);
  }
}

void MixManager::Start() {
  PizzaSceneManager* scene = PizzaSceneManager::Instance.get();
  if (scene && scene->checkBtn)
    scene->checkBtn->SetActive(false);
  else
    Log::Error("MixManager: no check button to hide");
}

const MixManager::Clip& MixManager::VoiceOf(Ingredient ingredient) const {
  switch (ingredient) {
    case Ingredient::Water: return step1_water_voice;
    case Ingredient::Flour: return step1_flour_voice;
    case Ingredient::Oil: return step1_oil_voice;
    case Ingredient::Salt: return step1_salt_voice;
    case Ingredient::Sugar: return step1_sugar_voice;
    case Ingredient::Candy: break;
  }
  return step1_candy_voice;
}

const MixManager::Clip& MixManager::EffectOf(Ingredient ingredient) const {
  switch (ingredient) {
    case Ingredient::Water: return step1_water;
    case Ingredient::Flour: return step1_flour;
    case Ingredient::Oil: return step1_oil;
    case Ingredient::Salt: return step1_salt;
    case Ingredient::Sugar: return step1_sugar;
    case Ingredient::Candy: break;
  }
  return step1_candy;
}

void MixManager::PushObjInBowl(int idx) {
  SetActive(tutoObj, false);
  if (engine::Slider* gauge = slider.get(); gauge && gauge->value() > kBowlFull) return;
  if (idx < 0 || idx >= kIngredientCount) {
    Log::Warning("MixManager: no ingredient " + std::to_string(idx));
    return;
  }
  engine::GameObject* buttons = buttonsObj.get();
  engine::GameObject* button =
      buttons ? buttons->GetChild(static_cast<std::size_t>(idx) + 1) : nullptr;
  if (engine::Selectable* selectable =
          button ? button->GetComponent<engine::Selectable>() : nullptr)
    selectable->SetInteractable(false);
  else
    Log::Warning("MixManager: no button for ingredient " + std::to_string(idx));

  const auto ingredient = static_cast<Ingredient>(idx);
  LumoSoundManager* sound = LumoSoundManager::Instance();
  sound->PlaySound(VoiceOf(ingredient), 1);
  sound->PlaySound(EffectOf(ingredient), 1);
  AddIngredient(idx);
}

void MixManager::AddIngredient(int idx) {
  DoParticle("framework");
  Log::Info("bowl 에 " + std::to_string(idx) + "를 넣습니다.");
  engine::GameObject* bowl = bowlObj.get();
  if (engine::GameObject* content = bowl ? bowl->GetChild(static_cast<std::size_t>(idx)) : nullptr)
    content->SetActive(true);
  else
    Log::Warning("MixManager: the bowl has no picture for ingredient " + std::to_string(idx));

  activateToolCnt += 1;
  if (activateToolCnt >= 2) {
    if (!GameData::GetTutorialStateMixRotate()) {
      GameData::SaveTutorialStateMixRotate();
      SetActive(tutoObjRotate, true);
    }
    SetActive(tool, true);
    DoParticle("framework");
  }

  if (static_cast<Ingredient>(idx) == Ingredient::Candy) {
    Log::Info("무지개 도우");
    PizzaSceneManager::curDough() = DoughType::RainBow;
  }
  PizzaSceneManager* scene = PizzaSceneManager::Instance.get();
  engine::GameObject* pizza = scene ? scene->pizzaObj.get() : nullptr;
  if (PizzaMaker* maker = pizza ? pizza->GetComponent<PizzaMaker>() : nullptr)
    maker->ChangeDough();
  else
    Log::Error("MixManager: the pizza has no PizzaMaker");

  if (GlowController* glows = GlowController::Instance.get()) glows->StopGlowAnim(idx);
}

void MixManager::DoBubble() {
  engine::GameObject* row = bubbles.get();
  if (!row) return;
  if (curBubbleIdx < 0 || static_cast<std::size_t>(curBubbleIdx) >= row->childCount()) return;
  row->GetChild(static_cast<std::size_t>(curBubbleIdx))->SetActive(true);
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
  engine::GameObject* hint = tutoObjRotate.get();
  if (!hint || hint->childCount() == 0) {
    Log::Warning("MixManager: the stirring hint has no picture to circle");
    co_return;
  }
  const engine::Ref<engine::GameObject> picture(hint->GetChild(0));
  constexpr float kRadius = 125;
  float x = 0;
  // Runs for as long as the step does; after the hint is hidden it moves an unseen picture.
  while (picture) {
    picture->transform().SetLocalPosition(
        {97 + kRadius * std::cos(x), kRadius * std::sin(x) - 51, 0});
    x += 10 * engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
}
