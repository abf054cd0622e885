/*
 * Runs the sauce step from button press to ending. A press goes through SelectSource into
 * SelectionRoutine, which moves the highlight, colours the brush and then plays the click and the
 * sauce's name. Painting is followed frame by frame: WatchStroke compares canvas versions, and a
 * stroke that changed the canvas enters the ledger under the sauce selected when it ends. UnDo and
 * Redo move canvas and ledger together, so the ledger can tell which sauce is on top. The outcome
 * leaves through EndingCanvas::endingIdx(), written when the step wakes, while painting, after
 * undo or redo, and on leaving unpainted.
 */
#include "game/kitchen/source_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/input/input.hpp"
#include "game/kitchen/ending_canvas.hpp"
#include "game/kitchen/sauce_catalog.hpp"
#include "game/services/platform/language.hpp"
#include "game/services/telemetry/lumo_analytics_manager.hpp"
#include "game/shell/game_data.hpp"
#include "game/sound/lumo_sound_manager.hpp"

using engine::Log;
using Lumora::Util::LumoLanguageManager;
using Lumora::Util::LumoResourceLoader;
using Lumora::Util::LumoSoundManager;

namespace {
// The brush starts on tomato, whichever sauce the scene selected.
constexpr const char* kStartingBrushColour = "#ff5d2b";
}  // namespace

void SourceManager::Awake() {
  if (!Instance()) Instance() = this;
  if (engine::GameObject* o = redoBtn.get()) o->SetActive(false);
  if (engine::GameObject* o = undoBtn.get()) o->SetActive(false);
  // The preselected sauce is only a provisional ending: OnDisable replaces it with kNoSauceEnding
  // if nothing was painted.
  EndingCanvas::endingIdx() = curActivateIdx;

  audioSource = gameObject().GetComponent<engine::AudioSource>();
  if (engine::AudioSource* player = audioSource.get())
    player->SetClip(step3_applysauce);
  else
    Log::Error("SourceManager: no audio player on " + name() + " for the painting sound");

  if (engine::PaintController* controller = paintController.get())
    controller->SetBrushColor(kStartingBrushColour);
  else
    Log::Error("SourceManager: no paint controller for the brush");

  const auto language = LumoLanguageManager::ContentsLanguage();
  // Position ties each field to its catalog entry: entry 2 fills step3_jam_voice, which VoiceOf(2)
  // returns. Reorder the catalog, this list and VoiceOf together, and keep the catalog within
  // kSauceCount entries, since its size bounds the loop.
  std::shared_ptr<engine::AudioClip>* voices[kSauceCount] = {
      &step3_tomatosauce_voice, &step3_basilpesto_voice, &step3_jam_voice,
      &step3_lemonsauce_voice,  &step3_chocosauce_voice, &step3_hotsauce_voice};
  for (std::size_t i = 0; i < SauceCatalog().size(); ++i)
    *voices[i] = LumoResourceLoader::Load<engine::AudioClip>(
        std::string(SauceCatalog()[i].voicePath), language);

  // The state is saved when the hint appears, not when the child paints, so leaving early does not
  // bring the hint back.
  if (!GameData::GetTutorialStateSauce()) {
    GameData::SaveTutorialStateSauce();
    if (engine::GameObject* hint = tutoCanvas.get()) hint->SetActive(true);
  }
}

void SourceManager::OnEnable() {
  // The pizza takes paint only during this step; the sauce stays on it afterwards.
  if (engine::PaintSurface* surface = paintManager.get()) {
    surface->SetInteractable(true);
    canvasBeforeStroke_ = surface->canvas().version();
  }
}

void SourceManager::OnDisable() {
  // A stroke still under way is counted here instead of waiting for WatchStroke to see the finger
  // lift.
  FinishWatchedStroke();
  if (engine::PaintSurface* surface = paintManager.get()) surface->SetInteractable(false);
  // The flag stays true after an undo, so a pizza painted and then undone bare keeps the ending
  // UnDo already set.
  if (!saurceChoiceFlag) EndingCanvas::endingIdx() = kNoSauceEnding;
  if (engine::GameObject* hint = tutoCanvas.get()) hint->SetActive(false);
  Log::Info("disable");
}

void SourceManager::SelectSource(int idx) {
  const SauceInfo* sauce = FindSauce(idx);
  // SelectionRoutine uses the sauce it looks up without a null test, so an unknown index has to
  // stop here.
  if (!sauce) {
    Log::Warning("SourceManager: there is no sauce " + std::to_string(idx));
    return;
  }
  Lumora::Util::LumoAnalyticsManager::SendEventLog(
      "sauce_select",
      Lumora::Util::AnalyticsParams{{"Sauce", "sauce_" + std::string(sauce->analyticsName)}});
  (void)StartRoutine(SelectionRoutine(idx));
}

engine::Routine SourceManager::SelectionRoutine(int idx) {
  DoSourceBtn(idx);
  const SauceInfo* sauce = FindSauce(idx);
  if (engine::AudioSource* player = audioSource.get())
    player->SetClip(sauce->usesSecondPaintingSound ? step3_applysauce2 : step3_applysauce);
  if (step3_selectsauce) {
    LumoSoundManager::Instance()->PlaySound(step3_selectsauce, 1);
    co_await engine::Seconds(static_cast<float>(step3_selectsauce->length));
  }
  if (const auto& voice = VoiceOf(idx))
    LumoSoundManager::Instance()->PlaySound(voice, 1);
  else
    Log::Warning("SourceManager: no voice for sauce " + std::string(sauce->name));
}

void SourceManager::DoSourceBtn(int idx) {
  const SauceInfo* sauce = FindSauce(idx);
  if (!sauce) {
    Log::Warning("SourceManager: there is no sauce button " + std::to_string(idx));
    return;
  }
  // AdsClosedSelectSource takes no argument and reads this field, so it must be set first.
  choiceIdxForAds = idx;
  AdsClosedSelectSource();
  hexCode = std::string(sauce->hexCode);
  Log::Info(hexCode + "hesCode");
  SelectSourceColor(hexCode);
}

// Old highlight off, then new one on: pressing the selected sauce again leaves it lit, where the
// reverse order would darken it. curActivateIdx changes last because it still names the old
// button.
void SourceManager::AdsClosedSelectSource() {
  SetHighlight(curActivateIdx, false);
  SetHighlight(choiceIdxForAds, true);
  curActivateIdx = choiceIdxForAds;
}

void SourceManager::SelectSourceColor(const std::string& hex) {
  engine::PaintController* controller = paintController.get();
  if (!controller) {
    Log::Error("SourceManager: no paint controller to colour the brush");
    return;
  }
  controller->SetBrushColor("#" + hex);
}

void SourceManager::DoSourceSound() {
  if (engine::GameObject* hint = tutoCanvas.get(); hint && hint->activeSelf())
    hint->SetActive(false);
  if (engine::GameObject* o = redoBtn.get()) o->SetActive(true);
  if (engine::GameObject* o = undoBtn.get()) o->SetActive(true);
  if (engine::AudioSource* player = audioSource.get(); player && !player->isPlaying())
    player->Play();
  saurceChoiceFlag = true;
  EndingCanvas::endingIdx() = curActivateIdx;
}

void SourceManager::Update() {
  if (engine::Input::GetKeyDown(engine::Key::A)) UnDo();
  if (engine::Input::GetKeyDown(engine::Key::S)) Redo();
  WatchStroke();
}

// With no stroke, the baseline follows the canvas. Say it stands at 7 when the finger goes down
// and dabs take the canvas to 9: the baseline stays 7 until the finger lifts, then 9 against 7
// records one stroke and 9 becomes the new baseline.
void SourceManager::WatchStroke() {
  engine::PaintSurface* surface = paintManager.get();
  if (!surface) return;
  if (surface->painting()) {
    // The version kept from the last frame without a finger down: the stroke's first dab
    // may already be on the canvas when this step first sees the stroke.
    watchingStroke_ = true;
    return;
  }
  FinishWatchedStroke();
  canvasBeforeStroke_ = surface->canvas().version();
}

void SourceManager::FinishWatchedStroke() {
  if (!watchingStroke_) return;
  watchingStroke_ = false;
  engine::PaintSurface* surface = paintManager.get();
  if (surface && surface->canvas().version() != canvasBeforeStroke_)
    strokes_.Painted(curActivateIdx);
  if (surface) canvasBeforeStroke_ = surface->canvas().version();
}

// Strokes of sauce 0 and then 2 give ending 0 after one undo and 8 after two.
void SourceManager::EndingFollowsThePizza() {
  // What was undone is no longer on the pizza: the newest stroke left decides, and a bare
  // pizza gets the no-sauce ending.
  EndingCanvas::endingIdx() = strokes_.NewestOnPizza().value_or(kNoSauceEnding);
}

void SourceManager::UnDo() {
  engine::PaintSurface* surface = paintManager.get();
  if (!surface || !surface->CanUndo()) {
    undoRedoSounds.AfterUndo(false);
    return;
  }
  // A stroke under way is ended by the undo; it counts before it is taken back.
  if (surface->painting()) watchingStroke_ = true;
  FinishWatchedStroke();
  const bool undone = surface->Undo();
  // The ledger moves only if the canvas did, or the two histories would drift apart.
  if (undone) strokes_.Undone();
  // Takes the canvas as the undo left it; with the old baseline, a finger still down could make
  // the undo itself count as a new stroke.
  canvasBeforeStroke_ = surface->canvas().version();
  EndingFollowsThePizza();
  undoRedoSounds.AfterUndo(undone);
}

void SourceManager::Redo() {
  engine::PaintSurface* surface = paintManager.get();
  if (!surface || !surface->CanRedo()) {
    undoRedoSounds.AfterRedo(false);
    return;
  }
  if (surface->painting()) watchingStroke_ = true;
  FinishWatchedStroke();
  const bool redone = surface->Redo();
  if (redone) strokes_.Redone();
  canvasBeforeStroke_ = surface->canvas().version();
  EndingFollowsThePizza();
  undoRedoSounds.AfterRedo(redone);
}

const std::shared_ptr<engine::AudioClip>& SourceManager::VoiceOf(int idx) const {
  // The return type is a reference, so the empty result needs an object that outlives the call.
  static const std::shared_ptr<engine::AudioClip> kNone;
  switch (idx) {
    case 0: return step3_tomatosauce_voice;
    case 1: return step3_basilpesto_voice;
    case 2: return step3_jam_voice;
    case 3: return step3_lemonsauce_voice;
    case 4: return step3_chocosauce_voice;
    case 5: return step3_hotsauce_voice;
    default: return kNone;
  }
}

void SourceManager::SetHighlight(int idx, bool on) {
  engine::GameObject* highlight = idx >= 0 && idx < kSauceCount
                                      ? sauceHighlights[static_cast<std::size_t>(idx)].get()
                                      : nullptr;
  if (!highlight) {
    Log::Error("SourceManager: sauce button " + std::to_string(idx) + " has no highlight");
    return;
  }
  highlight->SetActive(on);
}

namespace {

// The live sauce step of this run, or none.
struct SourceManagerRunState {
  engine::Ref<SourceManager> Instance;
};

}  // namespace

engine::Ref<SourceManager>& SourceManager::Instance() {
  return engine::RunState<SourceManagerRunState>().Instance;
}
