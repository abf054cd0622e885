// The shaping step: the dough in the middle of the counter, the rolling pin above it
// (dragged up and down), and the shaping gauge at the top.
#include <array>
#include <cmath>
#include <string>

#include "content/kitchen/kitchen_builders.hpp"
#include "content/kitchen/kitchen_scene.hpp"
#include "content/ui_builders.hpp"
#include "engine/anim/animator.hpp"
#include "engine/physics2d/collider2d.hpp"
#include "engine/resources/resources.hpp"
#include "game/kitchen/dough_manager.hpp"
#include "game/kitchen/dough_shapes.hpp"
#include "game/kitchen/dough_stick.hpp"
#include "game/kitchen/mix_particle_flash.hpp"

namespace content::kitchen {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Resources;
using engine::Vec2;

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kDough{0, -40};
// Five shapes, smallest first, all drawn in one frame: four swaps fill the gauge, and the
// last is as wide as the pizza it becomes.
constexpr int kShapes = 5;
constexpr Vec2 kShapeFrame{480, 480};

dough* BuildDough(GameObject* step) {
  GameObject* o = MakeRect("dough", step, kCentre, kDough, kShapeFrame);
  // A thin strip across the middle: each time the pin rolls over it counts one touch.
  auto* strip = o->AddComponent<engine::BoxCollider2D>();
  strip->size = {420, 36};
  strip->isTrigger = true;
  auto* shapes = o->AddComponent<dough>();
  for (int i = 0; i < kShapes; ++i) {
    const std::string number = std::to_string(i + 1);  // the pictures count from 1
    GameObject* shape = MakeFill("dough" + std::to_string(i), o);
    Decoration(shape, "images/kitchen/dough/dough_" + number, {1.0f, 0.90f, 0.68f, 1});
    shape->SetActive(i == 0);
    shapes->shapes.emplace_back(shape);
    shapes->rainBowDoghs.push_back(
        Resources::Load<engine::Sprite>("images/kitchen/dough/dough_rainbow_" + number));
  }
  return shapes;
}

engine::Animator* BuildParticles(GameObject* step) {
  engine::AnimatorController c;
  c.defaultState = "Idle";
  c.states = {"Idle", "Circle"};
  c.transitions = {{"*", "circle", "Circle"}};
  return BuildSparkles(step, kDough, kShapeFrame, 12, {250, 230}, std::move(c), 1.2f);
}

Stick* BuildRollingPin(GameObject* step) {
  GameObject* pin = MakeRect("Stick", step, kCentre, {0, 200}, {620, 140});
  Decoration(pin, "images/kitchen/dough/stick", {0.80f, 0.58f, 0.36f, 1})->raycastTarget = true;
  auto* box = pin->AddComponent<engine::BoxCollider2D>();
  box->size = {520, 24};
  return pin->AddComponent<Stick>();
}

}  // namespace

void BuildDoughStep(KitchenScene& kitchen) {
  GameObject* step = kitchen.step(StepType::Dough);
  auto* manager = step->AddComponent<DoughManager>();
  manager->step2_roller = Effect("Sounds/game/step2/step2_roller", "Sounds/common/btn_click");
  manager->step2_doughbigger = Effect("Sounds/game/step2/step2_doughbigger", "Sounds/common/pop");

  dough* shapes = BuildDough(step);
  shapes->particleAnim = BuildParticles(step);
  shapes->slider = BuildGauge(step, 0);
  shapes->rollingPins.emplace_back(BuildRollingPin(step));
}

}  // namespace content::kitchen
