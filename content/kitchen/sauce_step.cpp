// The sauce step: six sauce bowls in two columns at the right (clear of the check button
// below them), undo and redo at the bottom left where the toppings step has them too, and
// a hint hand at the pizza's lower right the first time. The sauce is painted onto the
// shared pizza itself, inside its dough disc.
#include <string>

#include "content/kitchen/kitchen_builders.hpp"
#include "content/kitchen/kitchen_scene.hpp"
#include "content/ui_builders.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/paint/html_color.hpp"
#include "engine/paint/paint_controller.hpp"
#include "engine/paint/paint_surface.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/raw_image.hpp"
#include "game/kitchen/sauce_catalog.hpp"
#include "game/kitchen/source_manager.hpp"
#include "game/kitchen/tutorial_hints.hpp"

namespace content::kitchen {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Resources;
using engine::Vec2;

// The sauce selected when the step begins: tomato, the colour the brush starts with, so
// the highlighted bowl, the brush and the ending of a pizza painted at once all agree.
constexpr int kStartingSauce = 0;

// The pizza frame is 420 x 420; the dough disc inside the crust ends 175 from its centre.
constexpr float kSauceDiscRadius = 175.0f / 420.0f;
constexpr float kBrushSize = 64;  // canvas pixels: about a child's fingertip on the pizza
constexpr float kBrushHardness = 0.6f;

// From the bottom-left of the reference screen: the right column ends left of the guide
// button in the top-right corner, the bottom row above the check button.
constexpr Vec2 kBowlsCentre{1235, 430};
constexpr Vec2 kBowlsSize{320, 480};
constexpr float kBowlSpacing = 160;
constexpr float kButtonSize = kBowlSpacing;  // neighbouring touch areas meet, never overlap
constexpr float kHighlightSize = 190;
constexpr float kBowlSize = 150;
constexpr float kStackButtonSize = 140;
constexpr Vec2 kUndoAt{110, 110};
constexpr Vec2 kRedoAt{270, 110};
// The hand points up-left with its fingertip at its top-left corner: this puts the
// fingertip on the pizza's lower-right edge.
constexpr Vec2 kHintAt{1000, 120};
constexpr float kHintSize = 150;

// While a picture does not exist yet, a swatch of the sauce's colour stands in.
Color SwatchOf(const SauceInfo& sauce) {
  const auto colour = engine::ParseHtmlColor("#" + std::string(sauce.hexCode));
  return colour ? engine::ToColor(*colour) : Color::White();
}

// Placed on the reference screen (from its bottom-left corner), with the centred layout.
GameObject* PlaceOnScreen(const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
  return MakeOnReference(name, parent, at, size);
}

// Held at this distance from the screen's bottom-left corner (of its safe area).
GameObject* PlaceInCorner(const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
  return HoldToEdge(MakeRect(name, parent, {0, 0}, at, size));
}

// A sauce button: a clear touch area holding the highlight ring behind the bowl, then the
// bowl.
void BuildSauceButton(GameObject* bowls, const SauceInfo& sauce, SourceManager* manager) {
  const int column = sauce.index % 2;
  const int row = sauce.index / 2;
  const Vec2 at{(static_cast<float>(column) - 0.5f) * kBowlSpacing,
                (1.0f - static_cast<float>(row)) * kBowlSpacing};
  GameObject* button = MakeRect(std::string(sauce.name) + "Btn", bowls, {0.5f, 0.5f}, at,
                                {kButtonSize, kButtonSize});
  AddImage(button, "", Color::Clear());
  GameObject* highlight =
      MakeRect("select", button, {0.5f, 0.5f}, {0, 0}, {kHighlightSize, kHighlightSize});
  Decoration(highlight, "images/kitchen/sauce/sauce_select", {1.0f, 0.86f, 0.25f, 0.9f});
  highlight->SetActive(sauce.index == kStartingSauce);
  manager->sauceHighlights[static_cast<std::size_t>(sauce.index)] = highlight;
  GameObject* bowl = MakeRect("bowl", button, {0.5f, 0.5f}, {0, 0}, {kBowlSize, kBowlSize});
  Decoration(bowl, "images/kitchen/sauce/sauce_" + std::to_string(sauce.index), SwatchOf(sauce));
  AddButton(button, [m = engine::Ref<SourceManager>(manager), idx = sauce.index] {
    if (m) m->SelectSource(idx);
  });
}

GameObject* BuildStackButton(GameObject* step, const std::string& name, Vec2 at,
                             const std::string& picture, void (SourceManager::*press)(),
                             SourceManager* manager) {
  GameObject* button = PlaceInCorner(name, step, at, {kStackButtonSize, kStackButtonSize});
  engine::Image* image = AddImage(button, picture, {0.35f, 0.60f, 0.95f, 1});
  if (image->sprite) image->color = Color::White();
  AddButton(button, [m = engine::Ref<SourceManager>(manager), press] {
    if (m) (m.get()->*press)();
  });
  return button;
}

GameObject* BuildHint(GameObject* step) {
  GameObject* hint = PlaceOnScreen("tutoCanvas", step, kHintAt, {kHintSize, kHintSize});
  GameObject* hand = MakeFill("tutoSauceHand", hint);
  Decoration(hand, "images/tutorial/hand", Color::White());
  auto* flip = hand->AddComponent<TutorialController>();
  flip->tutoImages = {Resources::Load<engine::Sprite>("images/tutorial/hand"),
                      Resources::Load<engine::Sprite>("images/tutorial/hand_press")};
  hint->SetActive(false);
  return hint;
}

// The sauce goes on the pizza: a canvas over its frame that takes paint inside the dough
// disc, only while this step runs (the manager switches that).
void MakePizzaPaintable(GameObject* pizza, SourceManager& manager) {
  auto* controller = pizza->AddComponent<engine::PaintController>();
  controller->brush().SetSize(kBrushSize);
  controller->brush().SetHardness(kBrushHardness);
  auto* surface = pizza->AddComponent<engine::PaintSurface>();
  surface->controller = controller;
  surface->LimitToDisc({0.5f, 0.5f}, kSauceDiscRadius);
  surface->SetInteractable(false);
  // The painted sauce shows over the dough; toppings placed later lie on top of it.
  GameObject* layer = MakeFill("sauceLayer", pizza);
  layer->AddComponent<engine::RawImage>()->source = surface;
  manager.paintController = controller;
  manager.paintManager = surface;
}

}  // namespace

void BuildSauceStep(KitchenScene& kitchen) {
  GameObject* step = kitchen.step(StepType::Source);
  step->AddComponent<engine::AudioSource>()->loop = false;  // restarted while painting goes on
  auto* manager = step->AddComponent<SourceManager>();
  manager->curActivateIdx = kStartingSauce;
  MakePizzaPaintable(kitchen.pizza, *manager);

  GameObject* bowls = PlaceOnScreen("sourceButtons", step, kBowlsCentre, kBowlsSize);
  for (const SauceInfo& sauce : SauceCatalog()) BuildSauceButton(bowls, sauce, manager);
  manager->sourceButtons = bowls;

  manager->undoBtn = BuildStackButton(step, "undoBtn", kUndoAt, "images/kitchen/btn_undo",
                                      &SourceManager::UnDo, manager);
  manager->redoBtn = BuildStackButton(step, "redoBtn", kRedoAt, "images/kitchen/btn_redo",
                                      &SourceManager::Redo, manager);
  manager->tutoCanvas = BuildHint(step);

  manager->step3_selectsauce =
      Effect("Sounds/game/step3/step3_selectsauce", "Sounds/common/btn_click");
  manager->step3_applysauce = Effect("Sounds/game/step3/step3_applysauce", "Sounds/common/pop");
  manager->step3_applysauce2 = Effect("Sounds/game/step3/step3_applysauce2", "Sounds/common/pop");
  manager->undoRedoSounds = LoadUndoRedoSounds();
}

}  // namespace content::kitchen
