#pragma once
// The first kitchen step: the child taps ingredients into the bowl (each spoken and heard),
// gets the whisk at the second one, and stirs until the mix gauge is full. It also owns the
// first-time hints of the step: the hand at the ingredient buttons and the circling hand.
#include <memory>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/resources/assets.hpp"
#include "engine/ui/selectable.hpp"

// What goes into the bowl; the value is the index the ingredient buttons pass.
enum class Ingredient : int { Water = 0, Flour = 1, Oil = 2, Salt = 3, Sugar = 4, Candy = 5 };
inline constexpr int kIngredientCount = 6;

class MixManager : public engine::Component {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;

  // The live mix manager; the newest wins.
  static inline engine::Ref<MixManager> Instance;

  engine::Ref<engine::Slider> slider;    // the mix gauge, 0 to 1
  engine::Ref<engine::GameObject> tool;  // the whisk, shown from the second ingredient
  int activateToolCnt = 0;               // ingredients added so far

  // Set by the scene.
  Clip step1_flour, step1_water, step1_sugar, step1_salt, step1_oil, step1_candy;
  Clip step1_mix;                              // every pass of the whisk into a zone
  Clip step1_checkbutton;                      // the step is complete (the dough step plays it too)
  engine::Ref<engine::GameObject> buttonsObj;  // ingredient i at child i + 1
  engine::Ref<engine::GameObject> bowlObj;     // ingredient i at child i
  engine::Ref<engine::GameObject> bubbles;     // shown one by one as the mix thickens
  engine::Ref<engine::Animator> particleAnim;  // triggers "framework" and "circle"
  engine::Ref<engine::GameObject> tutoObj;     // hint at the ingredient buttons
  engine::Ref<engine::GameObject> tutoObjRotate;  // stirring hint; child 0 circles

  // Spoken ingredient names, in the content language; loaded on creation.
  Clip step1_flour_voice, step1_water_voice, step1_sugar_voice, step1_salt_voice, step1_oil_voice,
      step1_candy_voice;

  int curBubbleIdx = 0;  // the next bubble to show
  engine::RoutineHandle tutoRotateCoroutine;

  void Awake() override;
  void Start() override;

  // Bound to ingredient button idx.
  void PushObjInBowl(int idx);
  void DoBubble();
  void DoParticle(const std::string& particleName);
  // Starts the circling hint once; later calls do nothing.
  void DoTutoRotateObjAnim();

  [[nodiscard]] const Clip& VoiceOf(Ingredient ingredient) const;
  [[nodiscard]] const Clip& EffectOf(Ingredient ingredient) const;

 private:
  void AddIngredient(int idx);
  engine::Routine CircleTutoHand();
};
