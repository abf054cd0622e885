#pragma once
// After the oven: the baking result is shown and heard on the pizza, then the pizza is
// cut by itself, four cuts through its centre one second apart, and the kitchen moves on
// to the ending. A failed bake decides the ending.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/resources/assets.hpp"
#include "engine/ui/graphic.hpp"
#include "game/kitchen/kitchen_run.hpp"

class CuttingManager : public engine::Component {
 public:
  // The baking result, written by the oven: -1 under-baked, 0 well baked, 1 burnt.
  static std::int32_t& goodBurn() { return CurrentKitchenRun().goodBurn; }

  static constexpr float kSecondsBeforeFirstCut = 4;
  static constexpr float kSecondsPerCut = 1;
  static constexpr int kCuts = 4;
  static constexpr float kDegreesBetweenCuts = 45;
  static constexpr float kSecondsToEnding = 1;

  // Set by the scene. The two templates are prefab paths.
  std::string go_Slice;    // one cut line, a CutLine whose cutter shows while the cut is made
  std::string go_badBurn;  // the burnt marks
  std::shared_ptr<engine::Sprite> goodBurnSpriteDefaultDough;
  std::shared_ptr<engine::Sprite> goodBurnSpriteDefaultCrust;
  std::shared_ptr<engine::Sprite> goodBurnSpriteRainbowDough;
  std::shared_ptr<engine::Sprite> goodBurnSpriteRainbowCrust;
  std::shared_ptr<engine::AudioClip> step6_pizzacut;
  std::shared_ptr<engine::AudioClip> sad;
  std::shared_ptr<engine::AudioClip> trumpet;
  engine::Ref<engine::GameObject> particleAnim;

  engine::Ref<engine::GameObject> newPizza;
  engine::Ref<engine::GameObject> center;  // the pizza's centre anchor, parent of the cuts

  void Awake() override;
  void Start() override;

 private:
  void DoGoodCook();
  void DoBadCook();
  void ShowGoodDough();
  engine::Routine Slice();
};

// The root of a cut-line template: the cutter wheel is put away once its cut is made.
class CutLine : public engine::Component {
 public:
  engine::Ref<engine::GameObject> cutter;  // set by the template
};

// A piece of the pizza (a topping) that looks baked after a good bake.
class CookChangeObj : public engine::Component {
 public:
  std::shared_ptr<engine::Sprite> cookSprite;  // set by the scene
  engine::Ref<engine::Image> spr;              // its own picture

  void Awake() override;
  void DoCook();
};
