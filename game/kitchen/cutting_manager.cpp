/*
 * Carries the oven's result into the last steps of the kitchen. Awake takes the pizza from the
 * kitchen manager and lays it on the table; Start reads goodBurn, changes the pizza's look to
 * match and, for a failed bake, overwrites the run's ending index. Start then launches Slice, a
 * timed routine that draws the cuts under the pizza's centre anchor and finally asks the kitchen
 * for its next step. EndingCanvas reads the ending index when it wakes, so the index has to be
 * settled before that step.
 */
#include "game/kitchen/cutting_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/resources/prefabs.hpp"
#include "game/kitchen/ending_canvas.hpp"
#include "game/kitchen/oven_faded_images.hpp"
#include "game/kitchen/pizza_maker.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "game/sound/lumo_sound_manager.hpp"

using engine::GameObject;
using engine::Log;
using engine::Vec3;
using Lumora::Util::LumoSoundManager;

namespace {

constexpr Vec3 kPizzaOnTable{247, -46, -15};
constexpr float kPizzaScale = 0.9f;
constexpr float kPizzaTurnDegrees = 35;
constexpr Vec3 kBurnMarksAt{-277, 161, 0};
constexpr Vec3 kCutAt{0, 2, 0};
constexpr Vec3 kParticlesAt{-47, 120, 0};
// These two share the index range of EndingCanvas's per-ending tables, so they must change
// together with the order of those lists. With the present table, 6 selects intro sound 1 and 7
// selects intro sound 2.
constexpr std::int32_t kUnderBakedEnding = 6;
constexpr std::int32_t kBurntEnding = 7;

// A missing picture is logged and skipped, so a pizza without a dough picture still gets its crust
// changed.
void SetPicture(const engine::Ref<engine::Image>& picture, const char* what,
                const std::shared_ptr<engine::Sprite>& sprite) {
  engine::Image* image = picture.get();
  if (!image) {
    Log::Error(std::string("CuttingManager: the pizza has no ") + what + " picture");
    return;
  }
  image->SetSprite(sprite);
}

// Gives null both for no pizza and for a pizza without a PizzaMaker, so callers need a single
// check.
PizzaMaker* PartsOf(GameObject* pizza) {
  return pizza ? pizza->GetComponent<PizzaMaker>() : nullptr;
}

}  // namespace

void CuttingManager::Awake() {
  PizzaSceneManager* kitchen = PizzaSceneManager::Instance().get();
  newPizza = kitchen ? kitchen->pizzaObj : nullptr;
  if (GameObject* pizza = newPizza.get()) {
    pizza->transform().SetLocalPosition(kPizzaOnTable);
    pizza->transform().SetLocalScale(Vec3::One() * kPizzaScale);
    pizza->transform().SetLocalEulerAngles({0, 0, kPizzaTurnDegrees});
    // Out of the oven: the pictures the oven faded are whole again.
    for (auto& ref : OvenFadedImages(*pizza))
      if (engine::Image* image = ref.get()) image->color.a = 1;
  } else {
    Log::Error("CuttingManager: no pizza to cut");
  }
  // The child may skip the cutting.
  if (kitchen && kitchen->checkBtn)
    kitchen->checkBtn->SetActive(true);
  else
    Log::Error("CuttingManager: no kitchen check button to show");
}

void CuttingManager::Start() {
  LumoSoundManager* sound = LumoSoundManager::Instance();
  // A good bake leaves the ending index alone: with sauce ending 3, result 0 keeps 3, while result
  // 1 replaces it with 7 and result -1 with 6.
  switch (goodBurn()) {
    case 1:
      sound->PlaySound(sad, 1);
      Log::Info("도우 탔어");
      EndingCanvas::endingIdx() = kBurntEnding;
      DoBadCook();
      break;
    case 0:
      Log::Info("도우 잘 익었어");
      sound->PlaySound(trumpet, 1);
      ShowGoodDough();
      DoGoodCook();
      break;
    // No sprite is changed here: dough, crust and toppings keep their raw look, and only the sound
    // and the ending tell of the result.
    case -1:
      sound->PlaySound(sad, 1);
      Log::Info("도우 덜 익었어");
      EndingCanvas::endingIdx() = kUnderBakedEnding;
      break;
    default:
      // The pizza stays as it came out and keeps the sauce's ending.
      Log::Error("CuttingManager: unknown baking result " + std::to_string(goodBurn()));
      break;
  }

  if (PizzaMaker* parts = PartsOf(newPizza.get())) {
    GameObject* anchor = parts->centre.get();
    if (anchor) {
      center = anchor;
      anchor->SetAsLastSibling();  // the cuts are drawn over the toppings
    } else {
      Log::Error("CuttingManager: the pizza has no centre to cut through");
    }
  }
  (void)StartRoutine(Slice());
  // Reached after every case of the switch, so the particles appear whatever the baking result
  // was.
  if (GameObject* particles = particleAnim.get()) {
    particles->SetActive(true);
    particles->transform().SetLocalPosition(kParticlesAt);
  }
}

// Only the rainbow dough has pictures of its own; any other dough kind takes the default pair.
void CuttingManager::ShowGoodDough() {
  PizzaMaker* parts = PartsOf(newPizza.get());
  if (!parts) return;
  const bool rainbow = PizzaSceneManager::curDough() == DoughType::RainBow;
  SetPicture(parts->doughPicture, "dough",
             rainbow ? goodBurnSpriteRainbowDough : goodBurnSpriteDefaultDough);
  SetPicture(parts->crustPicture, "crust",
             rainbow ? goodBurnSpriteRainbowCrust : goodBurnSpriteDefaultCrust);
}

void CuttingManager::DoGoodCook() {
  PizzaMaker* parts = PartsOf(newPizza.get());
  if (!parts) return;
  // Undone toppings stay hidden on the pizza and keep their raw look.
  for (const engine::Ref<CookChangeObj>& ref : parts->pieces)
    if (CookChangeObj* piece = ref.get(); piece && piece->isActiveAndEnabled()) piece->DoCook();
}

// Burnt toppings take the same baked sprites as after a good bake; what sets the result apart is
// the marks added as a child of the pizza. The dough and crust pictures are not changed.
void CuttingManager::DoBadCook() {
  DoGoodCook();
  GameObject* pizza = newPizza.get();
  if (!pizza) return;
  GameObject* marks = engine::Prefabs::Instantiate(go_badBurn, pizza);
  if (!marks) return;
  marks->transform().SetLocalPosition(kBurnMarksAt);
  marks->transform().SetLocalScale(Vec3::One());
}

// Takes 9 seconds in all: 4 before the first cut, 4 cuts of 1 second each, and 1 before the
// kitchen moves on. The lines lie at 0, -45, -90 and -135 degrees, which divides the pizza into
// eight equal slices.
engine::Routine CuttingManager::Slice() {
  co_await engine::Seconds(kSecondsBeforeFirstCut);
  float angle = 0;
  for (int cut = 0; cut < kCuts; ++cut) {
    LumoSoundManager::Instance()->PlaySound(step6_pizzacut, 1);
    // Kept as a Ref, not a raw pointer, because it is used again after a wait during which the
    // line may have been destroyed.
    engine::Ref<GameObject> line =
        center ? engine::Prefabs::Instantiate(go_Slice, center.get()) : nullptr;
    if (GameObject* l = line.get()) {
      l->transform().SetLocalPosition(kCutAt);
      l->transform().SetLocalEulerAngles({0, 0, angle});
      l->transform().SetLocalScale(Vec3::One());
    }
    // Turned even when no line could be made, so the remaining cuts keep their directions.
    angle -= kDegreesBetweenCuts;
    co_await engine::Seconds(kSecondsPerCut);
    if (GameObject* l = line.get()) {
      if (auto* image = l->GetComponent<engine::Image>()) image->color = engine::Color::White();
      const CutLine* made = l->GetComponent<CutLine>();
      if (GameObject* cutter = made ? made->cutter.get() : nullptr)
        cutter->SetActive(false);
      else
        Log::Warning("CuttingManager: the cut line has no cutter to put away");
    }
  }
  // Reached even if no cut line could be drawn, so a missing template or centre does not hold the
  // child in this step.
  co_await engine::Seconds(kSecondsToEnding);
  if (PizzaSceneManager* kitchen = PizzaSceneManager::Instance().get())
    kitchen->DoNextStep();
  else
    Log::Error("CuttingManager: no kitchen to move on to the ending");
}

// DoCook depends on this lookup; a piece without an Image logs a warning there and is left as it
// is.
void CookChangeObj::Awake() { spr = gameObject().GetComponent<engine::Image>(); }

void CookChangeObj::DoCook() {
  if (engine::Image* image = spr.get())
    image->SetSprite(cookSprite);
  else
    Log::Warning("CookChangeObj on " + name() + " has no picture to bake");
}
