/*
 * Keeps the topping step's selection, pages, sounds and undo history. SelectTopping hands the
 * chosen index to the pizza builder through selGridInt, and the pieces come back through
 * ToppingPush onto a stack; UnDo and Redo pass them between that stack and a second one while
 * hiding or showing them. curToppingButon and curActivateIdx together decide which highlight is
 * lit, so code that changes the page must keep both in step. The click before each spoken name is
 * borrowed from the live sauce step, so that component has to exist for it to sound.
 */
#include "game/kitchen/topping_manager.hpp"

#include <array>

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "game/kitchen/pizza_maker.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "game/kitchen/source_manager.hpp"
#include "game/kitchen/topping_catalog.hpp"
#include "game/kitchen/topping_jelly_color_controller.hpp"
#include "game/services/platform/language.hpp"
#include "game/services/telemetry/lumo_analytics_manager.hpp"
#include "game/sound/lumo_sound_manager.hpp"
#include "game/sound/voice_clip.hpp"

using engine::GameObject;
using engine::Log;
using Lumora::Util::LumoSoundManager;

namespace {

// The selection highlight of button `button` on page `page`.
GameObject* HighlightAt(const std::array<engine::Ref<GameObject>, kToppingCount>& highlights,
                        int page, int button) {
  // Both parts are checked before they are combined: page 1, button 2 gives slot 8, topping 9,
  // while button 6 on page 0 would land on slot 6, the first of the other page.
  if (page < 0 || page >= kToppingPages || button < 0 || button >= kToppingsPerPage) return nullptr;
  return highlights[static_cast<std::size_t>(page * kToppingsPerPage + button)].get();
}

void SetHighlight(GameObject* highlight, bool on) {
  if (highlight) highlight->SetActive(on);
}

// The voice fields by topping index - 1.
constexpr std::array<ToppingManager::Clip ToppingManager::*, kToppingCount> kVoices{
    &ToppingManager::step4_cheese_voice,       &ToppingManager::step4_mushroom_voice,
    &ToppingManager::step4_pepperoni_voice,    &ToppingManager::step4_cookie_voice,
    &ToppingManager::step4_marshmello_voice,   &ToppingManager::step4_egg_voice,
    &ToppingManager::step4_olive_voice,        &ToppingManager::step4_pepper_voice,
    &ToppingManager::step4_shrimp_voice,       &ToppingManager::step4_fish_voice,
    &ToppingManager::step4_poppingcandy_voice, &ToppingManager::step4_jellybean_voice,
};

}  // namespace

void ToppingManager::Awake() {
  Instance() = this;
  engine::SetActiveIfAlive(redoBtn, false);
  engine::SetActiveIfAlive(undoBtn, false);
  pushToppingObjs.clear();
  undoToppingObjs.clear();
  // Catalog indices start at 1, so topping 9 loads through kVoices[8], step4_shrimp_voice; VoiceOf
  // relies on the same offset.
  for (const ToppingInfo& topping : ToppingCatalog())
    this->*kVoices[static_cast<std::size_t>(topping.index - 1)] =
        Lumora::Util::LoadVoice(topping.voicePath);
}

const ToppingManager::Clip* ToppingManager::VoiceOf(int idx) const {
  // Also keeps 0 from reaching idx - 1, which would wrap to a huge array index.
  if (!FindTopping(idx)) return nullptr;
  return &(this->*kVoices[static_cast<std::size_t>(idx - 1)]);
}

const ToppingManager::Clip* ToppingManager::PlacingSoundOf(int idx) const {
  const ToppingInfo* topping = FindTopping(idx);
  if (!topping) return nullptr;
  switch (topping->placingSound) {
    case ToppingPlacingSound::Topping1: return &step4_topping1;
    case ToppingPlacingSound::Topping2: return &step4_topping2;
    case ToppingPlacingSound::Topping3: return &step4_topping3;
    case ToppingPlacingSound::Topping4: return &step4_topping4;
    case ToppingPlacingSound::Marshmallow: return &step4_marshmallow;
    case ToppingPlacingSound::Egg: return &step4_egg;
    case ToppingPlacingSound::PoppingCandy: return &step4_poppingcandy;
    case ToppingPlacingSound::Jelly: break;
  }
  return nullptr;
}

void ToppingManager::SelectTopping(int idx, const std::string& /*flag*/) {
  // 0 draws no warning because it means no topping: the click plays, but no name follows and no
  // highlight comes on.
  if (idx < 0 || idx > kToppingCount)
    Log::Warning("ToppingManager: no topping " + std::to_string(idx));
  (void)StartRoutine(SpeakTopping(idx));
  choiceIdxForAds = idx;
  if (PizzaSceneManager* kitchen = PizzaSceneManager::Instance().get();
      kitchen && kitchen->pizzaMaker)
    kitchen->pizzaMaker->selGridInt = idx;
  else
    Log::Error("ToppingManager: no pizza builder to take the topping");
  // Has to run while curActivateIdx still names the previous topping; off before on also keeps a
  // topping pressed twice lit.
  SetHighlight(HighlightOnPage(curActivateIdx), false);
  SetHighlight(HighlightOnPage(idx), true);
  curActivateIdx = idx;
}

void ToppingManager::DoSound(int idx) { (void)StartRoutine(SpeakTopping(idx)); }

engine::Routine ToppingManager::SpeakTopping(int idx) {
  LumoSoundManager* sound = LumoSoundManager::Instance();
  // The same click as the sauce bowls; this step's copy of it sets the pause.
  if (SourceManager* sauce = SourceManager::Instance().get())
    sound->PlaySound(sauce->step3_selectsauce, 1);
  else
    Log::Warning("ToppingManager: no sauce step to click with");
  co_await engine::Seconds(step3_selectsauce ? static_cast<float>(step3_selectsauce->length) : 0);
  if (const Clip* voice = VoiceOf(idx)) sound->PlaySound(*voice, 1);
}

GameObject* ToppingManager::HighlightOnPage(int idx) const {
  const auto button = ToppingButtonOn(curToppingButon, idx);
  return button ? HighlightAt(toppingHighlights, curToppingButon, *button) : nullptr;
}

void ToppingManager::ToppingArrow(bool flag) {
  Log::Info(flag ? "True" : "False");
  engine::SetActiveIfAlive(leftBtn, flag);
  engine::SetActiveIfAlive(rightBtn, !flag);
  // The page's first topping is selected, so the highlight left behind goes off first.
  const int firstOnPage = flag ? kToppingsPerPage + 1 : 1;
  // Turns the selected topping into a button on the page being left: topping 4 is button 3 going
  // right, topping 9 is button 2 going left.
  const int leaving = flag ? curActivateIdx - 1 : curActivateIdx - (kToppingsPerPage + 1);
  SetHighlight(HighlightAt(toppingHighlights, curToppingButon, leaving), false);
  // The page has to change before SelectTopping, which lights highlights only on the page in
  // curToppingButon; topping 7 has no button on page 0.
  curToppingButon = flag ? 1 : 0;
  curActivateIdx = firstOnPage;
  SelectTopping(firstOnPage, "flag");
  ShowPage(curToppingButon);
  engine::SetActiveIfAlive(glowL, flag);
  engine::SetActiveIfAlive(glowR, !flag);
}

void ToppingManager::ShowPage(int page) {
  if (!toppingPages.front()) {
    Log::Error("ToppingManager: no topping pages to show");
    return;
  }
  for (std::size_t p = 0; p < toppingPages.size(); ++p)
    engine::SetActiveIfAlive(toppingPages[p], static_cast<int>(p) == page);
}

// Pieces are hidden, not destroyed, so Redo can show them again. After placing A, B and C, two
// undos leave A on the first stack and C, B on the second, so Redo brings back B first.
void ToppingManager::UnDo() {
  if (pushToppingObjs.empty()) {
    Log::Info("pushTopping Objs Count 0");
    undoRedoSounds.AfterUndo(false);
    return;
  }
  engine::Ref<GameObject> piece = pushToppingObjs.back();
  pushToppingObjs.pop_back();
  if (GameObject* p = piece.get()) p->SetActive(false);
  undoToppingObjs.push_back(piece);
  undoRedoSounds.AfterUndo(true);
}

void ToppingManager::Redo() {
  if (undoToppingObjs.empty()) {
    Log::Info("undoTopping Obj Count 0");
    undoRedoSounds.AfterRedo(false);
    return;
  }
  engine::Ref<GameObject> piece = undoToppingObjs.back();
  undoToppingObjs.pop_back();
  if (GameObject* p = piece.get()) p->SetActive(true);
  pushToppingObjs.push_back(piece);
  undoRedoSounds.AfterRedo(true);
}

void ToppingManager::ToppingPush(GameObject* go) {
  engine::SetActiveIfAlive(redoBtn, true);
  engine::SetActiveIfAlive(undoBtn, true);
  // Pieces taken back stay hidden on the pizza; they just cannot come back any more.
  undoToppingObjs.clear();
  pushToppingObjs.emplace_back(go);
}

void ToppingManager::DoJellybinSound() {
  // Only reads the cycle; the jellybean's own Start advances it. Called before that Start, the
  // sound matches the new piece. A negative position becomes a huge number in the cast and fails
  // the same range check.
  const auto colour = static_cast<std::size_t>(JellyColorController::randIdx());
  if (colour >= step4_jellybins.size()) {
    Log::Error("ToppingManager: no jelly sound for colour " + std::to_string(colour));
    return;
  }
  LumoSoundManager::Instance()->PlaySound(step4_jellybins[colour], 1);
}

void ToppingManager::ToppingLogSend(int idx) {
  const ToppingInfo* topping = FindTopping(idx);
  // An unknown index still sends the event, with the bare value topping_.
  const std::string name = topping ? std::string(topping->analyticsName) : std::string();
  Lumora::Util::LumoAnalyticsManager::SendEventLog(
      "topping_select", Lumora::Util::AnalyticsParams{{"Topping", "topping_" + name}});
}

namespace {

// The live topping step of this run, or none.
struct ToppingManagerRunState {
  engine::Ref<ToppingManager> Instance;
};

}  // namespace

// Hands out a reference so that Awake can register the component through it.
engine::Ref<ToppingManager>& ToppingManager::Instance() {
  return engine::RunState<ToppingManagerRunState>().Instance;
}
