#pragma once
// The sauce step: the child picks one of six sauces (its colour goes on the brush, its
// name is spoken) and paints it onto the pizza; undo and redo step through the strokes.
// The sauce painted last decides the ending; a pizza without sauce gets ending 8.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/paint/paint_controller.hpp"
#include "engine/paint/paint_surface.hpp"
#include "engine/resources/assets.hpp"
#include "game/kitchen/sauce_catalog.hpp"
#include "game/kitchen/sauce_stroke_ledger.hpp"
#include "game/kitchen/undo_redo_sounds.hpp"

class SourceManager : public engine::Component {
 public:
  // The first live sauce manager; a later one does not replace it.
  static engine::Ref<SourceManager>& Instance();
  static constexpr std::int32_t kNoSauceEnding = 8;

  // Set by the scene.
  engine::Ref<engine::PaintController> paintController;  // holds the brush
  engine::Ref<engine::PaintSurface> paintManager;        // the painted pizza and its history
  engine::Ref<engine::GameObject> sourceButtons;
  std::array<engine::Ref<engine::GameObject>, kSauceCount> sauceHighlights;  // by sauce index
  std::int32_t curActivateIdx = 0;                                           // the selected sauce
  std::shared_ptr<engine::AudioClip> step3_selectsauce;  // the other steps click with it too
  std::shared_ptr<engine::AudioClip> step3_applysauce;
  std::shared_ptr<engine::AudioClip> step3_applysauce2;
  engine::Ref<engine::GameObject> tutoCanvas;  // the first-time painting hint
  engine::Ref<engine::GameObject> redoBtn;
  engine::Ref<engine::GameObject> undoBtn;
  UndoRedoSounds undoRedoSounds;

  // The sauces' names, loaded in the content language when the step begins.
  std::shared_ptr<engine::AudioClip> step3_tomatosauce_voice;
  std::shared_ptr<engine::AudioClip> step3_basilpesto_voice;
  std::shared_ptr<engine::AudioClip> step3_jam_voice;
  std::shared_ptr<engine::AudioClip> step3_lemonsauce_voice;
  std::shared_ptr<engine::AudioClip> step3_chocosauce_voice;
  std::shared_ptr<engine::AudioClip> step3_hotsauce_voice;

  engine::Ref<engine::AudioSource> audioSource;  // the painting sound, on this object
  std::string hexCode;                           // the selected sauce's colour, without "#"
  bool saurceChoiceFlag = false;                 // true once the child has painted
  std::int32_t choiceIdxForAds = 0;              // the sauce button pressed last

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // The keyboard: A undoes a stroke, S redoes one.
  void Update() override;

  // Bound to sauce button idx.
  void SelectSource(int idx);
  // Every frame the finger paints on the pizza.
  void DoSourceSound();
  // Bound to the undo and redo buttons; keys A and S too.
  void UnDo();
  void Redo();
  void DoSourceBtn(int idx);
  void SelectSourceColor(const std::string& hex);
  void AdsClosedSelectSource();

  [[nodiscard]] const std::shared_ptr<engine::AudioClip>& VoiceOf(int idx) const;

 private:
  engine::Routine SelectionRoutine(int idx);
  void SetHighlight(int idx, bool on);
  // A stroke is counted once the finger lifts, and only if it changed the pizza.
  void WatchStroke();
  void FinishWatchedStroke();
  void EndingFollowsThePizza();

  SauceStrokeLedger strokes_;
  bool watchingStroke_ = false;
  std::uint64_t canvasBeforeStroke_ = 0;  // the canvas's version before the finger went down
};
