/*
 * Turns presses on the pizza into topping pieces or sauce painting, and recolours the pizza for
 * rainbow dough. Each frame Update lets the run's current step choose the action, maps the pointer
 * onto the canvas plane and goes on only where a 2D collider lies under it. A tap then places a
 * copy of the selected template and hands it to the topping step, while a held press calls the
 * sauce step. Templates come from OnEnable, which has to run before a piece can be placed.
 */
#include "game/kitchen/pizza_maker.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/input/input.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/resources/prefabs.hpp"
#include "engine/ui/graphic.hpp"
#include "game/kitchen/cutting_manager.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "game/kitchen/source_manager.hpp"
#include "game/kitchen/topping_catalog.hpp"
#include "game/kitchen/topping_manager.hpp"
#include "game/sound/lumo_sound_manager.hpp"

using engine::Log;
using engine::Vec2;
using engine::Vec3;

namespace {
constexpr int kFullTurnDegrees = 360;
}

void PizzaMaker::OnEnable() {
  toppings.clear();
  for (const ToppingInfo& topping : ToppingCatalog()) {
    std::string path = ToppingTemplatePath(topping);
    if (!engine::Prefabs::Exists(path)) {
      Log::Error("PizzaMaker: no topping template at " + path);
      // The emptied path is still pushed below, so later toppings keep their entries; DoTopping
      // refuses an empty one.
      path.clear();
    }
    toppings.push_back(std::move(path));
  }
}

void PizzaMaker::Update() {
  const StepType step = PizzaSceneManager::curStep();
  // A tap counts only on the frame the press begins, so one press places one topping, while
  // painting holds on every frame the button stays down. The two need different steps, so at most
  // one is true.
  const bool tapped = engine::Input::GetMouseButtonDown(0) && step == StepType::Topping;
  const bool painting = engine::Input::GetMouseButton(0) && step == StepType::Source;
  if (!tapped && !painting) return;
  const auto point = PointerOnCanvas(engine::Input::mousePosition());
  if (!point) return;
  if (!engine::Physics2D::OverlapPoint({point->x, point->y})) return;
  if (tapped) DoTopping(*point);
  if (painting) {
    if (SourceManager* sauce = SourceManager::Instance().get())
      sauce->DoSourceSound();
    else
      Log::Error("PizzaMaker: no sauce step to paint with");
  }
}

std::optional<Vec3> PizzaMaker::PointerOnCanvas(Vec2 screen) const {
  const engine::Canvas* canvas = myCanvas.get();
  if (!canvas) {
    Log::Error("PizzaMaker: no canvas to find the finger on");
    return std::nullopt;
  }
  // A screen-space canvas's world is the screen's pixels; a world-space one is seen
  // through the main camera, whose ray starts at the finger's world point.
  Vec3 world{screen.x, screen.y, 0};
  if (canvas->renderMode == engine::Canvas::RenderMode::WorldSpace) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
      Log::Error("PizzaMaker: no camera to see the pizza through");
      return std::nullopt;
    }
    world = camera->ScreenPointToRay(screen).origin;
  }
  // Onto the canvas's own plane, so a piece lies flat on the pizza.
  const engine::Transform& plane = canvas->transform();
  const Vec3 local = plane.InverseTransformPoint(world);
  return plane.TransformPoint({local.x, local.y, 0});
}

void PizzaMaker::DoTopping(Vec3 where) {
  Log::Info("DO Topping" + std::to_string(selGridInt));
  // Topping 3 reads entry 2. Returning here keeps "nothing selected" silent; a 0 let through would
  // wrap to a huge entry and be logged as a missing template.
  if (selGridInt < 1) return;
  const std::size_t entry = static_cast<std::size_t>(selGridInt - 1);
  if (entry >= toppings.size() || toppings[entry].empty()) {
    Log::Error("PizzaMaker: no template for topping " + std::to_string(selGridInt));
    return;
  }
  // Checked before the piece is made, so that no piece lands on the pizza without the topping step
  // knowing of it.
  ToppingManager* manager = ToppingManager::Instance().get();
  if (!manager) {
    Log::Error("PizzaMaker: no topping step to place toppings for");
    return;
  }
  if (selGridInt == kJellybeanTopping)
    manager->DoJellybinSound();
  else if (const auto* clip = manager->PlacingSoundOf(selGridInt))
    Lumora::Util::LumoSoundManager::Instance()->PlaySound(*clip, 1);

  engine::GameObject* piece = engine::Prefabs::Instantiate(toppings[entry], &gameObject());
  if (!piece) return;
  // The position is the world point from PointerOnCanvas, while turn and scale are relative to
  // this object; the scale of 1 replaces the template's own.
  engine::Transform& t = piece->transform();
  t.SetPosition(where);
  t.SetLocalEulerAngles({0, 0, static_cast<float>(engine::Random::Range(0, kFullTurnDegrees))});
  t.SetLocalScale({1, 1, 1});
  // Pieces without a CookChangeObj are left out of this list but still go to the topping step, so
  // the two may differ in length.
  if (auto* bakeable = piece->GetComponent<CookChangeObj>()) pieces.emplace_back(bakeable);
  manager->ToppingPush(piece);
}

void PizzaMaker::SelectTopping(int idx) {
  if (ToppingManager* manager = ToppingManager::Instance().get())
    manager->SelectTopping(idx, "");
  else
    Log::Error("PizzaMaker: no topping step to select topping " + std::to_string(idx));
}

void PizzaMaker::ChangeDough() {
  if (PizzaSceneManager::curDough() != DoughType::RainBow) return;
  PizzaSceneManager* manager = PizzaSceneManager::Instance().get();
  engine::GameObject* pizza = manager ? manager->pizzaObj.get() : nullptr;
  // The pictures belong to the PizzaMaker on the shared pizza object, which may be another
  // instance than this one; the rainbow sprites are this one's.
  PizzaMaker* shown = pizza ? pizza->GetComponent<PizzaMaker>() : nullptr;
  if (!shown) {
    engine::Log::Error("PizzaMaker: no pizza object to colour");
    return;
  }
  auto setPicture = [](const engine::Ref<engine::Image>& picture, const char* what,
                       const std::shared_ptr<engine::Sprite>& sprite) {
    if (engine::Image* image = picture.get())
      image->SetSprite(sprite);
    else
      engine::Log::Error(std::string("PizzaMaker: the pizza has no ") + what + " picture");
  };
  setPicture(shown->doughPicture, "dough", rainbowDough);
  setPicture(shown->crustPicture, "crust", rainbowCurst);
}
