#pragma once
// The toppings step: the child picks one of twelve toppings on two pages (its name is
// spoken) and taps the pizza to place pieces; undo hides the last piece, redo shows it
// again. The pizza builder turns the taps into pieces and reports each one here.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/resources/assets.hpp"
#include "game/kitchen/topping_catalog.hpp"
#include "game/kitchen/undo_redo_sounds.hpp"

class ToppingManager : public engine::Component {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;

  // The live topping manager; the newest wins.
  static engine::Ref<ToppingManager>& Instance();

  // Placed pieces, newest last (the top of the stack).
  std::vector<engine::Ref<engine::GameObject>> pushToppingObjs;
  // Pieces taken back by undo, most recent last.
  std::vector<engine::Ref<engine::GameObject>> undoToppingObjs;

  // Set by the scene.
  engine::Ref<engine::GameObject> toppingButtons;
  std::array<engine::Ref<engine::GameObject>, kToppingPages> toppingPages;
  // The selection highlight of each topping button, by topping index - 1.
  std::array<engine::Ref<engine::GameObject>, kToppingCount> toppingHighlights;
  engine::Ref<engine::GameObject> leftBtn, rightBtn;  // the page arrows
  engine::Ref<engine::GameObject> glowL, glowR;       // their glow hints
  engine::Ref<engine::GameObject> redoBtn, undoBtn;   // hidden until the first piece
  UndoRedoSounds undoRedoSounds;
  Clip step3_selectsauce;  // only its length is used: the pause before the voice
  Clip step4_topping1, step4_topping2, step4_topping3, step4_topping4;
  Clip step4_marshmallow, step4_poppingcandy, step4_egg;
  std::vector<Clip> step4_jellybins;  // one per jelly colour, in the colour cycle's order

  int curToppingButon = 0;  // the page shown
  int curActivateIdx = 1;   // the selected topping
  int choiceIdxForAds = 0;  // the topping last selected

  // Spoken topping names in the content language, loaded on creation.
  Clip step4_cheese_voice, step4_mushroom_voice, step4_pepperoni_voice, step4_olive_voice,
      step4_shrimp_voice, step4_marshmello_voice, step4_cookie_voice, step4_pepper_voice,
      step4_fish_voice, step4_jellybean_voice, step4_poppingcandy_voice, step4_egg_voice;

  void Awake() override;

  // A topping button was pressed (or a page was opened): voice, selection, highlight.
  // `flag` only tags where the call came from.
  void SelectTopping(int idx, const std::string& flag);
  // true: the right arrow (to page 1); false: the left arrow (to page 0).
  void ToppingArrow(bool flag);
  void UnDo();
  void Redo();
  // The voice of topping idx alone.
  void DoSound(int idx);
  // A piece was placed on the pizza.
  void ToppingPush(engine::GameObject* go);
  // The jelly sound of the colour the next jellybean takes.
  void DoJellybinSound();
  // The analytics event of a topping choice. Nothing in the step sends it yet: whether a
  // choice is worth an event is still to be decided.
  void ToppingLogSend(int idx);

  // Nothing for the jellybean (its sound follows its colour) or an index outside 1 to 12.
  [[nodiscard]] const Clip* PlacingSoundOf(int idx) const;
  [[nodiscard]] const Clip* VoiceOf(int idx) const;

 private:
  [[nodiscard]] engine::Routine SpeakTopping(int idx);
  // The selection highlight of a topping's button on the page shown, if it is there.
  [[nodiscard]] engine::GameObject* HighlightOnPage(int idx) const;
  void ShowPage(int page);
};
