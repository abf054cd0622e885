// The toppings step: two pages of six topping plates on the right with page arrows on
// either side, undo and redo at the bottom left, and one template per topping for the
// pieces the child taps onto the pizza.
#include <string>

#include "content/kitchen/kitchen_builders.hpp"
#include "content/kitchen/kitchen_scene.hpp"
#include "content/ui_builders.hpp"
#include "engine/physics2d/collider2d.hpp"
#include "engine/resources/prefabs.hpp"
#include "engine/resources/resources.hpp"
#include "game/kitchen/cutting_manager.hpp"
#include "game/kitchen/pizza_maker.hpp"
#include "game/kitchen/topping_catalog.hpp"
#include "game/kitchen/topping_jelly_color_controller.hpp"
#include "game/kitchen/topping_manager.hpp"
#include "game/kitchen/tutorial_hints.hpp"

namespace content::kitchen {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Resources;
using engine::Vec2;

constexpr float kPieceSize = 100;  // a little under the pictures' size, so many fit
// The dough disc and its crust reach this far from the pizza's centre (420 x 420 frame).
constexpr float kPizzaRadius = 206;

// The topping plates: two columns of three, to the right of the pizza, clear of the check
// button below them and of the guide button above the right column.
constexpr Vec2 kPlatesCentre{1235, 430};
constexpr Vec2 kPlatesSize{320, 480};
constexpr float kPlateSpacing = 160;
constexpr float kPlateSize = 140;
constexpr float kIconSize = 100;
constexpr float kButtonSize = kPlateSpacing;  // neighbouring touch areas meet, never overlap
constexpr float kArrowSize = 110;
constexpr Vec2 kLeftArrowAt{1015, 430};
constexpr Vec2 kRightArrowAt{1455, 430};
constexpr float kUndoSize = 140;
constexpr Vec2 kUndoAt{110, 110};
constexpr Vec2 kRedoAt{270, 110};

// What a piece looks like while its picture is not there yet.
constexpr Color kSwatches[kToppingCount] = {
    {1.00f, 0.85f, 0.30f, 1}, {0.85f, 0.75f, 0.62f, 1}, {0.85f, 0.20f, 0.15f, 1},
    {0.70f, 0.48f, 0.25f, 1}, {1.00f, 0.90f, 0.95f, 1}, {1.00f, 0.97f, 0.85f, 1},
    {0.20f, 0.22f, 0.18f, 1}, {0.30f, 0.72f, 0.25f, 1}, {1.00f, 0.55f, 0.40f, 1},
    {0.55f, 0.65f, 0.78f, 1}, {1.00f, 0.45f, 0.75f, 1}, {1.00f, 1.00f, 1.00f, 1},
};

// The pictures are numbered from 00 by the topping index minus one.
std::string NumberedPicture(const char* stem, int index) {
  const int number = index - 1;
  return std::string("images/kitchen/topping/") + stem + (number < 10 ? "0" : "") +
         std::to_string(number);
}

Color SwatchOf(int index) { return kSwatches[static_cast<std::size_t>(index - 1)]; }

// Full-colour pictures are shown in white; without one, the swatch stands in.
engine::Image* AddPicture(GameObject* o, const std::string& path, Color withoutPicture) {
  engine::Image* image =
      AddImage(o, path, Resources::Exists(path) ? Color::White() : withoutPicture);
  image->raycastTarget = false;
  return image;
}

// A piece as it lands on the pizza: its raw picture, the baked one for the oven, and for
// the jellybean (a white picture that its colour tints) the colour cycle.
void BuildPiece(const ToppingInfo& topping, GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {kPieceSize, kPieceSize});
  const bool jellybean = topping.index == kJellybeanTopping;
  const Color swatch = SwatchOf(topping.index);
  if (jellybean)
    AddImage(&root, NumberedPicture("topping_", topping.index), Color::White())->raycastTarget =
        false;
  else
    AddPicture(&root, NumberedPicture("topping_", topping.index), swatch);
  root.AddComponent<CookChangeObj>()->cookSprite =
      Resources::Load<engine::Sprite>(NumberedPicture("topping_baked_", topping.index));
  if (jellybean) root.AddComponent<JellyColorController>();
}

void RegisterToppingTemplates() {
  for (const ToppingInfo& topping : ToppingCatalog())
    engine::Prefabs::Register(ToppingTemplatePath(topping),
                              [&topping](GameObject& root) { BuildPiece(topping, root); });
}

// Placed on the reference screen (from its bottom-left corner), with the centred layout.
GameObject* PlaceOnScreen(const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
  return MakeOnReference(name, parent, at, size);
}

// Held at this distance from the screen's bottom-left corner (of its safe area).
GameObject* PlaceInCorner(const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
  return HoldToEdge(MakeRect(name, parent, {0, 0}, at, size));
}

// A plate button: an invisible touch area holding the highlight ring behind the plate,
// then the plate and the topping on it.
GameObject* BuildToppingButton(GameObject* page, const ToppingInfo& topping, Vec2 at,
                               PizzaMaker* maker, ToppingManager* manager) {
  GameObject* button = MakeRect(std::string(topping.name) + "Btn", page, {0.5f, 0.5f}, at,
                                {kButtonSize, kButtonSize});
  AddImage(button, "", Color::Clear());
  GameObject* highlight = MakeFill("select", button);
  AddPicture(highlight, "images/kitchen/topping/topping_select", {1.0f, 0.86f, 0.25f, 0.9f});
  highlight->SetActive(topping.index == 1);
  manager->toppingHighlights[static_cast<std::size_t>(topping.index - 1)] = highlight;
  GameObject* plate = MakeRect("plate", button, {0.5f, 0.5f}, {0, 0}, {kPlateSize, kPlateSize});
  AddPicture(plate, "images/kitchen/topping/btn_bg", {1.0f, 0.96f, 0.86f, 1});
  GameObject* icon = MakeRect("icon", plate, {0.5f, 0.5f}, {0, 0}, {kIconSize, kIconSize});
  const bool jellybean = topping.index == kJellybeanTopping;
  AddPicture(icon,
             jellybean ? "images/kitchen/topping/jellybean_icon"
                       : NumberedPicture("topping_", topping.index),
             jellybean ? Color{0.95f, 0.35f, 0.55f, 1} : SwatchOf(topping.index));
  AddButton(button, [m = engine::Ref<PizzaMaker>(maker), idx = topping.index] {
    if (m) m->SelectTopping(idx);
  });
  return button;
}

GameObject* BuildPages(GameObject* step, PizzaMaker* maker, ToppingManager* manager) {
  GameObject* pages = PlaceOnScreen("toppingButtons", step, kPlatesCentre, kPlatesSize);
  for (int p = 0; p < kToppingPages; ++p) {
    GameObject* page = MakeFill("toppingPage" + std::to_string(p), pages);
    for (int b = 0; b < kToppingsPerPage; ++b) {
      const int column = b % 2;
      const int row = b / 2;
      const Vec2 at{(static_cast<float>(column) - 0.5f) * kPlateSpacing,
                    (1.0f - static_cast<float>(row)) * kPlateSpacing};
      BuildToppingButton(page, *FindTopping(p * kToppingsPerPage + b + 1), at, maker, manager);
    }
    page->SetActive(p == 0);
    manager->toppingPages[static_cast<std::size_t>(p)] = page;
  }
  return pages;
}

// A page arrow with its glow behind it.
GameObject* BuildArrow(GameObject* step, const std::string& name, const std::string& glowName,
                       Vec2 at, const std::string& picture, bool toRight, ToppingManager* manager,
                       GameObject*& glow) {
  glow = PlaceOnScreen(glowName, step, at, {kArrowSize + 50, kArrowSize + 50});
  AddPicture(glow, "images/kitchen/glow", {1.0f, 0.95f, 0.6f, 1});
  glow->AddComponent<GlowObj>();
  GameObject* arrow = PlaceOnScreen(name, step, at, {kArrowSize, kArrowSize});
  AddImage(arrow, picture, Resources::Exists(picture) ? Color::White() : Color{1, 0.6f, 0.2f, 1});
  AddButton(arrow, [m = engine::Ref<ToppingManager>(manager), toRight] {
    if (m) m->ToppingArrow(toRight);
  });
  return arrow;
}

GameObject* BuildStackButton(GameObject* step, const std::string& name, Vec2 at,
                             const std::string& picture, void (ToppingManager::*press)(),
                             ToppingManager* manager) {
  GameObject* button = PlaceInCorner(name, step, at, {kUndoSize, kUndoSize});
  AddImage(button, picture,
           Resources::Exists(picture) ? Color::White() : Color{0.35f, 0.60f, 0.95f, 1});
  AddButton(button, [m = engine::Ref<ToppingManager>(manager), press] {
    if (m) (m.get()->*press)();
  });
  return button;
}

// The step's own clip where it exists, else a common stand-in.
std::shared_ptr<engine::AudioClip> StepEffect(const std::string& name, const char* standIn) {
  return Effect("Sounds/game/step4/" + name, standIn);
}

void LoadClips(ToppingManager& manager) {
  constexpr const char* kPop = "Sounds/common/pop";
  // The sauce bowls' click: its length is the pause before a topping's name is spoken.
  manager.step3_selectsauce =
      Resources::Load<engine::AudioClip>("Sounds/game/step3/step3_selectsauce");
  if (!manager.step3_selectsauce)
    manager.step3_selectsauce = Resources::Load<engine::AudioClip>("Sounds/common/btn_click");
  manager.step4_topping1 = StepEffect("step4_topping1", kPop);
  manager.step4_topping2 = StepEffect("step4_topping2", kPop);
  manager.step4_topping3 = StepEffect("step4_topping3", kPop);
  manager.step4_topping4 = StepEffect("step4_topping4", kPop);
  manager.step4_marshmallow = StepEffect("step4_marshmallow", kPop);
  manager.step4_egg = StepEffect("step4_egg", kPop);
  manager.step4_poppingcandy = StepEffect("step4_poppingcandy", "Sounds/common/chime");
  // One wobble per jelly colour, in the colour cycle's order (red, yellow, green, purple).
  manager.step4_jellybins.clear();
  for (const char* colour : {"red", "yellow", "green", "purple"})
    manager.step4_jellybins.push_back(StepEffect(std::string("step4_jelly_") + colour, kPop));
  static_assert(JellyColorController::kColourCount == 4, "one jelly sound per colour");
  manager.undoRedoSounds = LoadUndoRedoSounds();
}

}  // namespace

void BuildToppingStep(KitchenScene& kitchen) {
  RegisterToppingTemplates();
  GameObject* step = kitchen.step(StepType::Topping);
  auto* maker = kitchen.pizza->GetComponent<PizzaMaker>();
  maker->myCanvas = kitchen.canvas->GetComponent<engine::Canvas>();
  // The taps that land on the pizza are the ones inside this circle.
  kitchen.pizza->AddComponent<engine::CircleCollider2D>()->radius = kPizzaRadius;

  auto* manager = step->AddComponent<ToppingManager>();
  LoadClips(*manager);
  manager->toppingButtons = BuildPages(step, maker, manager);
  GameObject* glow = nullptr;
  manager->leftBtn = BuildArrow(step, "leftBtn", "glowL", kLeftArrowAt,
                                "images/kitchen/topping/btn_arrow_left", false, manager, glow);
  manager->glowL = glow;
  manager->rightBtn = BuildArrow(step, "rightBtn", "glowR", kRightArrowAt,
                                 "images/kitchen/topping/btn_arrow_right", true, manager, glow);
  manager->glowR = glow;
  // Page 0 is shown first: only the way to page 1 is offered, and it glows.
  manager->leftBtn->SetActive(false);
  manager->glowL->SetActive(false);
  manager->undoBtn = BuildStackButton(step, "undoBtn", kUndoAt, "images/kitchen/btn_undo",
                                      &ToppingManager::UnDo, manager);
  manager->redoBtn = BuildStackButton(step, "redoBtn", kRedoAt, "images/kitchen/btn_redo",
                                      &ToppingManager::Redo, manager);
}

}  // namespace content::kitchen
