#pragma once
// The first kitchen step: the child taps ingredients into the bowl (each spoken and heard),
// gets the whisk at the second one, and stirs until the mix gauge is full. An ingredient
// already in the bowl shows it (faded, with a tick) and answers a further tap with a soft
// "done" instead of going in again. It also owns the first-time hints of the step: the hand
// at the ingredient buttons and the circling hand.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/resources/assets.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "game/kitchen/mix_ingredient_catalog.hpp"

class MixManager : public engine::Component {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;

  // The live mix manager; the newest wins.
  static engine::Ref<MixManager>& Instance();

  // The stirring circle, from the stirring hint's origin: the zones lie on it and the hint's
  // picture circles on it.
  static constexpr float kStirRadius = 125;
  static constexpr engine::Vec2 kStirCentre{97, -51};

  engine::Ref<engine::Slider> slider;    // the mix gauge, 0 to 1
  engine::Ref<engine::GameObject> tool;  // the whisk, shown from the second ingredient
  int activateToolCnt = 0;               // ingredients added so far

  // Set by the scene.
  std::array<Clip, kIngredientCount> ingredientEffects;  // by ingredient
  Clip step1_mix;                                        // every pass of the whisk into a zone
  Clip step1_checkbutton;  // the step is complete (the dough step plays it too)
  Clip step1_alreadyIn;    // a tap on an ingredient that is already in the bowl
  engine::Ref<engine::GameObject> buttonsObj;
  std::array<engine::Ref<engine::Selectable>, kIngredientCount> ingredientButtons;
  engine::Ref<engine::GameObject> bowlObj;
  std::array<engine::Ref<engine::GameObject>, kIngredientCount> bowlContents;  // by ingredient
  // The tick on each ingredient button, shown once that ingredient is in the bowl.
  std::array<engine::Ref<engine::GameObject>, kIngredientCount> usedMarks;
  // How much of its own colour a used ingredient's button keeps.
  static constexpr float kUsedButtonAlpha = 0.55f;
  // The dough forming in the bowl: it comes up as the gauge fills while the ingredients
  // fade into it (rainbow once the candy is in).
  engine::Ref<engine::Image> doughBall;
  std::shared_ptr<engine::Sprite> doughBallPlain;
  std::shared_ptr<engine::Sprite> doughBallRainbow;
  engine::Ref<engine::GameObject> bubbles;
  std::vector<engine::Ref<engine::GameObject>> bubbleObjs;  // shown one by one as it thickens
  engine::Ref<engine::Animator> particleAnim;               // triggers "framework" and "circle"
  engine::Ref<engine::GameObject> tutoObj;                  // hint at the ingredient buttons
  engine::Ref<engine::GameObject> tutoObjRotate;            // stirring hint
  engine::Ref<engine::GameObject> tutoRotateHand;           // its picture, which circles

  // Spoken ingredient names, in the content language; loaded on creation.
  std::array<Clip, kIngredientCount> ingredientVoices;

  int curBubbleIdx = 0;    // the next bubble to show
  float shownMixed_ = -1;  // the gauge value the bowl last showed
  engine::RoutineHandle tutoRotateCoroutine;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Bound to ingredient button idx.
  void PushObjInBowl(int idx);
  void DoBubble();
  void DoParticle(const std::string& particleName);
  // Starts the circling hint once; later calls do nothing.
  void DoTutoRotateObjAnim();

  [[nodiscard]] Clip& VoiceOf(Ingredient ingredient);
  [[nodiscard]] Clip& EffectOf(Ingredient ingredient);
  [[nodiscard]] bool IsInBowl(Ingredient ingredient) const;

 private:
  void ShowUsed(int idx);
  void ShowDoughForming(float mixed);
  void AddIngredient(int idx);
  engine::Routine CircleTutoHand();

  std::array<bool, kIngredientCount> inBowl_{};
};
