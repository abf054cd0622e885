// The cutting step: the cut-line and burnt-marks templates, the baked dough pictures and a
// sparkle that greets the pizza coming out of the oven.
#include <cmath>

#include "content/kitchen/kitchen_scene.hpp"
#include "content/ui_builders.hpp"
#include "engine/resources/prefabs.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/particle_burst.hpp"
#include "game/kitchen/cutting_manager.hpp"
#include "game/kitchen/ending_particle_spawn.hpp"

namespace content::kitchen {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Resources;

constexpr const char* kCutLine = "prefabs/kitchen/pizza_cut";
constexpr const char* kBurntMarks = "prefabs/kitchen/pizza_burnt_marks";
constexpr float kPizzaSize = 420;  // the shared pizza's picture, see the kitchen scene

// One cut across the whole pizza: a faint groove while the cutter wheel rolls, a clear one
// once the cut is made.
void BuildCutLine(GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {440, 24});
  AddImage(&root, "images/kitchen/cut/cut_line", {1, 1, 1, 0.35f})->raycastTarget = false;
  GameObject* cutter = MakeRect("cutter", &root, {0.5f, 0.5f}, {kPizzaSize / 2, 30}, {120, 120});
  AddImage(cutter, "images/kitchen/cut/cutter")->raycastTarget = false;
  root.AddComponent<CutLine>()->cutter = cutter;
}

// The marks' origin is their top-left corner, where the cutting step places them on the
// pizza; the picture itself covers the pizza.
void BuildBurntMarks(GameObject& root) {
  constexpr engine::Vec2 kFromCornerToCentre{277, -161};
  root.AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {0, 0});
  GameObject* marks =
      MakeRect("burntMarks", &root, {0.5f, 0.5f}, kFromCornerToCentre, {kPizzaSize, kPizzaSize});
  AddImage(marks, "images/kitchen/cut/burnt")->raycastTarget = false;
}

GameObject* BuildSparkle(GameObject* step) {
  GameObject* sparkle = MakeRect("particleAnim", step, {0.5f, 0.5f}, {0, 0}, {10, 10});
  constexpr int kStars = 8;
  constexpr float kRing = 40;
  const Color colours[] = {{1, 0.85f, 0.2f, 1}, {1, 0.55f, 0.7f, 1}, {0.5f, 0.85f, 1, 1}};
  for (int i = 0; i < kStars; ++i) {
    const float a = 2 * engine::kPi * static_cast<float>(i) / kStars;
    GameObject* star = MakeRect("star" + std::to_string(i), sparkle, {0.5f, 0.5f},
                                {kRing * std::cos(a), kRing * std::sin(a)}, {30, 30});
    // Stars come in their own yellow; the white sparkles take a colour.
    if (i % 2)
      AddImage(star, "images/common/sparkle", colours[i % 3])->raycastTarget = false;
    else
      AddImage(star, "images/common/star")->raycastTarget = false;
  }
  auto* burst = sparkle->AddComponent<engine::ParticleBurst>();
  burst->distance = 180;
  burst->lifetime = 1.5f;
  burst->destroyWhenDone = false;
  sparkle->SetActive(false);
  return sparkle;
}

}  // namespace

void BuildCuttingStep(KitchenScene& kitchen) {
  engine::Prefabs::Register(kCutLine, BuildCutLine);
  engine::Prefabs::Register(kBurntMarks, BuildBurntMarks);

  GameObject* step = kitchen.step(StepType::Reaction);
  auto* cutting = step->AddComponent<CuttingManager>();
  cutting->go_Slice = kCutLine;
  cutting->go_badBurn = kBurntMarks;
  cutting->goodBurnSpriteDefaultDough =
      Resources::Load<engine::Sprite>("images/kitchen/pizza_dough_baked");
  cutting->goodBurnSpriteDefaultCrust =
      Resources::Load<engine::Sprite>("images/kitchen/pizza_crust_baked");
  cutting->goodBurnSpriteRainbowDough =
      Resources::Load<engine::Sprite>("images/kitchen/pizza_dough_rainbow_baked");
  cutting->goodBurnSpriteRainbowCrust =
      Resources::Load<engine::Sprite>("images/kitchen/pizza_crust_rainbow_baked");
  cutting->step6_pizzacut = Resources::Load<engine::AudioClip>("Sounds/game/step6/step6_pizzacut");
  cutting->sad = Resources::Load<engine::AudioClip>("Sounds/common/sad");
  cutting->trumpet = Resources::Load<engine::AudioClip>("Sounds/common/trumpet");
  cutting->particleAnim = BuildSparkle(step);
}

}  // namespace content::kitchen
