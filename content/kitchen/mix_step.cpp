// The mixing step: ingredient buttons in two columns at the left, the bowl in the middle
// with its four stirring zones on a circle, the mix gauge above it, and the whisk resting at
// the bowl's right until the second ingredient is in.
#include <array>
#include <cmath>
#include <string>

#include "content/kitchen/kitchen_builders.hpp"
#include "content/kitchen/kitchen_scene.hpp"
#include "content/ui_builders.hpp"
#include "engine/anim/animator.hpp"
#include "engine/physics2d/collider2d.hpp"
#include "engine/resources/resources.hpp"
#include "game/kitchen/mix_manager.hpp"
#include "game/kitchen/mix_particle_flash.hpp"
#include "game/kitchen/mix_trigger.hpp"
#include "game/kitchen/tool_obj.hpp"
#include "game/kitchen/tutorial_hints.hpp"

namespace content::kitchen {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Resources;
using engine::Vec2;

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kBowl{130, -70};      // the bowl's centre, from the screen's centre
constexpr Vec2 kBowlSize{520, 400};  // the bowl and each ingredient in it share this frame
constexpr float kStirRadius = MixManager::kStirRadius;
constexpr Vec2 kButtons{-480, -65};  // the middle of the two button columns

// Shown until its picture exists, in the order of the ingredient index.
constexpr std::array<Color, kIngredientCount> kPlaceholders{{
    {0.45f, 0.75f, 0.98f, 1},  // water
    {0.97f, 0.96f, 0.92f, 1},  // flour
    {0.98f, 0.85f, 0.30f, 1},  // oil
    {0.84f, 0.88f, 0.93f, 1},  // salt
    {1.00f, 0.80f, 0.88f, 1},  // sugar
    {0.85f, 0.45f, 0.95f, 1},  // candy
}};

std::string NameOf(int idx) {
  return std::string(MixIngredientCatalog()[static_cast<std::size_t>(idx)].name);
}

// Two columns of three, water at the top left.
Vec2 ButtonPlace(int idx) {
  return {idx % 2 == 0 ? -95.0f : 95.0f, 185.0f - 185.0f * static_cast<float>(idx / 2)};
}

GameObject* BuildButtons(GameObject* step, MixManager* mix) {
  GameObject* buttons = MakeRect("buttonsObj", step, kCentre, kButtons, {380, 560});
  // Child 0 holds the glows, drawn behind the buttons; the buttons follow in index order.
  GameObject* glows = MakeFill("glows", buttons);
  auto* glowRow = glows->AddComponent<GlowController>();
  for (int i = 0; i < kIngredientCount; ++i) {
    const std::string name = NameOf(i);
    glowRow->glowImages.emplace_back(
        Decoration(MakeRect(name + "Glow", glows, kCentre, ButtonPlace(i), {220, 220}),
                   "images/kitchen/glow", Color::White()));
    GameObject* button = MakeRect(name + "Btn", buttons, kCentre, ButtonPlace(i), {170, 170});
    Picture(button, "images/kitchen/mix/ingredient_" + name,
            kPlaceholders[static_cast<std::size_t>(i)]);
    mix->ingredientButtons[static_cast<std::size_t>(i)] =
        AddButton(button, [m = engine::Ref<MixManager>(mix), i] {
          if (m) m->PushObjInBowl(i);
        });
    // At the button's top-right corner, where the tapping finger does not hide it.
    GameObject* tick = MakeRect("usedMark", button, {1, 1}, {-28, -28}, {72, 72});
    Decoration(tick, "images/kitchen/mix/used_tick", {0.36f, 0.76f, 0.35f, 1});
    tick->SetActive(false);
    mix->usedMarks[static_cast<std::size_t>(i)] = tick;
  }
  return buttons;
}

GameObject* BuildBowlContents(GameObject* step, MixManager* mix) {
  GameObject* contents = MakeRect("bowlObj", step, kCentre, kBowl, kBowlSize);
  for (int i = 0; i < kIngredientCount; ++i) {
    GameObject* o = MakeFill(NameOf(i), contents);
    mix->bowlContents[static_cast<std::size_t>(i)] = o;
    Color placeholder = kPlaceholders[static_cast<std::size_t>(i)];
    placeholder.a = 0.5f;
    Decoration(o, "images/kitchen/mix/bowl_" + NameOf(i), placeholder);
    o->SetActive(false);
  }
  // Over the ingredients, the dough they become; its own bottom sits in the bowl.
  GameObject* ball = MakeFill("doughBall", contents);
  mix->doughBall = Decoration(ball, "images/kitchen/mix/bowl_dough", {0.97f, 0.86f, 0.63f, 1});
  mix->doughBallPlain = Resources::Load<engine::Sprite>("images/kitchen/mix/bowl_dough");
  mix->doughBallRainbow = Resources::Load<engine::Sprite>("images/kitchen/mix/bowl_dough_rainbow");
  ball->SetActive(false);
  return contents;
}

GameObject* BuildBubbles(GameObject* step, MixManager* mix) {
  // More rises than bubbles: the last rises show nothing new.
  constexpr std::array<Vec2, 8> kPlaces{
      {{-120, 40}, {60, -50}, {150, 20}, {-40, 70}, {-150, -30}, {20, 10}, {110, 75}, {-80, -65}}};
  GameObject* bubbles = MakeRect("bubbles", step, kCentre, kBowl, kBowlSize);
  for (std::size_t i = 0; i < kPlaces.size(); ++i) {
    GameObject* b = MakeRect("bubble" + std::to_string(i), bubbles, kCentre, kPlaces[i], {64, 64});
    Decoration(b, "images/kitchen/mix/bubble", {1, 1, 1, 0.8f});
    b->SetActive(false);
    mix->bubbleObjs.emplace_back(b);
  }
  return bubbles;
}

// Four zones on the stirring circle, counter-clockwise from the right: one circle of the
// whisk passes through each once. They stay apart, so the whisk is never in two at once.
void BuildZones(GameObject* step) {
  for (int k = 0; k < 4; ++k) {
    const float quarter = 1.5707964f * static_cast<float>(k);
    const Vec2 place{kBowl.x + kStirRadius * std::cos(quarter),
                     kBowl.y + kStirRadius * std::sin(quarter)};
    GameObject* zone = MakeRect("MixTrigger" + std::to_string(k), step, kCentre, place, {70, 70});
    auto* box = zone->AddComponent<engine::BoxCollider2D>();
    box->size = {70, 70};
    box->isTrigger = true;
    zone->AddComponent<MixTrigger>();
  }
}

engine::Animator* BuildParticles(GameObject* step) {
  engine::AnimatorController c;
  c.defaultState = "Idle";
  c.states = {"Idle", "Framework", "Circle"};
  c.transitions = {{"*", "framework", "Framework"}, {"*", "circle", "Circle"}};
  return BuildSparkles(step, kBowl, kBowlSize, 10, {230, 170}, std::move(c), 0.8f);
}

GameObject* BuildWhisk(GameObject* step) {
  // The object's origin is the whisk's wire head, which the finger holds in the bowl; the
  // handle rises above it. Its own image is the glow behind the whisk.
  GameObject* tool = MakeRect("tool", step, kCentre, {kBowl.x + 260, kBowl.y}, {200, 200});
  Picture(tool, "images/kitchen/glow", Color::White());
  GameObject* picture = MakeRect("whiskPicture", tool, kCentre, {0, 60}, {135, 240});
  Picture(picture, "images/kitchen/mix/whisk", {0.72f, 0.74f, 0.80f, 1});
  auto* box = tool->AddComponent<engine::BoxCollider2D>();
  box->size = {50, 50};
  tool->AddComponent<GlowObj>();
  tool->AddComponent<ToolObj>();
  tool->SetActive(false);
  return tool;
}

GameObject* BuildIngredientHint(GameObject* step) {
  // The hand points up-left at the first button; taps go through it to the button.
  const Vec2 water = kButtons + ButtonPlace(0);
  GameObject* hint = MakeRect("tutoObj", step, kCentre, {water.x + 75, water.y - 75}, {150, 150});
  Decoration(hint, "images/tutorial/hand", Color::White());
  auto* flip = hint->AddComponent<TutorialController>();
  flip->tutoImages = {Resources::Load<engine::Sprite>("images/tutorial/hand"),
                      Resources::Load<engine::Sprite>("images/tutorial/hand_press")};
  hint->SetActive(false);
  return hint;
}

GameObject* BuildStirHint(GameObject* step, MixManager* mix) {
  // The circling picture moves on the manager's stirring circle around its origin: this
  // origin puts the circle's centre on the bowl's.
  constexpr Vec2 kCircle = MixManager::kStirCentre;
  GameObject* hint = MakeRect("tutoObjRotate", step, kCentre,
                              {kBowl.x - kCircle.x, kBowl.y - kCircle.y}, {10, 10});
  GameObject* hand =
      MakeRect("tutoRotateHand", hint, kCentre, {kCircle.x + kStirRadius, kCircle.y}, {150, 150});
  Decoration(hand, "images/tutorial/hand", Color::White());
  hint->SetActive(false);
  mix->tutoRotateHand = hand;
  return hint;
}

}  // namespace

void BuildMixStep(KitchenScene& kitchen) {
  GameObject* step = kitchen.step(StepType::Mix);
  auto* mix = step->AddComponent<MixManager>();

  mix->buttonsObj = BuildButtons(step, mix);
  Decoration(MakeRect("bowl", step, kCentre, kBowl, kBowlSize), "images/kitchen/mix/bowl",
             {0.74f, 0.85f, 0.95f, 1});
  mix->bowlObj = BuildBowlContents(step, mix);
  mix->bubbles = BuildBubbles(step, mix);
  BuildZones(step);
  mix->particleAnim = BuildParticles(step);
  mix->slider = BuildGauge(step, kBowl.x);
  mix->tool = BuildWhisk(step);
  mix->tutoObj = BuildIngredientHint(step);
  mix->tutoObjRotate = BuildStirHint(step, mix);

  for (const MixIngredientInfo& info : MixIngredientCatalog())
    mix->EffectOf(info.ingredient) = Effect(std::string(info.effectPath), "Sounds/common/pop");
  mix->step1_mix = Effect("Sounds/game/step1/step1_mix", "Sounds/common/btn_click");
  mix->step1_checkbutton = Effect("Sounds/game/step1/step1_checkbutton", "Sounds/common/chime");
  mix->step1_alreadyIn = Effect("Sounds/common/already_done", "Sounds/common/btn_click");
}

}  // namespace content::kitchen
