// The ending step: the place where the reaction appears, the countdown, the celebration
// particles, and one reaction template per ending.
#include <array>
#include <cmath>

#include "content/kitchen/kitchen_scene.hpp"
#include "content/ui_builders.hpp"
#include "engine/anim/animator.hpp"
#include "engine/resources/prefabs.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/particle_burst.hpp"
#include "engine/ui/raw_image.hpp"
#include "game/kitchen/ending_canvas.hpp"
#include "game/kitchen/ending_particle_spawn.hpp"
#include "game/kitchen/pizza_portrait.hpp"
#include "game/kitchen/sauce_catalog.hpp"
#include "game/kitchen/topping_catalog.hpp"
#include "game/services/platform/language.hpp"

namespace content::kitchen {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Resources;
using Lumora::Util::LumoLanguageManager;
using Lumora::Util::LumoResourceLoader;

// Position in the table matters as much as the name: the face picture and the touch sound are
// found by index, while the template and the voice are found by name. Moving a row therefore means
// renumbering those files, and renaming one means renaming its voice file.
struct Ending {
  const char* name;  // names the reaction's template, its face and its voice
  Color colour;      // the glow behind the reaction
};

// By ending index.
constexpr std::array<Ending, EndingCanvas::kEndings> kEndings = {{
    {"tomato", {1.0f, 0.55f, 0.45f, 1}},
    {"basil", {0.70f, 0.90f, 0.45f, 1}},
    {"jam", {1.0f, 0.70f, 0.85f, 1}},
    {"lemon", {1.0f, 0.92f, 0.50f, 1}},
    {"choco", {0.78f, 0.58f, 0.42f, 1}},
    {"hot", {0.95f, 0.35f, 0.35f, 1}},
    {"underbaked", {0.95f, 0.90f, 0.75f, 1}},
    {"burnt", {0.55f, 0.50f, 0.50f, 1}},
    {"nosauce", {0.85f, 0.85f, 0.90f, 1}},
}};

// Registration and the spawner both use this key, so the two cannot drift apart.
constexpr const char* kParticle = "prefabs/kitchen/ending_particle";

// Used both to register a template and to list it on the canvas, so the keys match: "tomato" gives
// "prefabs/kitchen/reactions/tomato".
std::string ReactionTemplate(const Ending& ending) {
  return std::string("prefabs/kitchen/reactions/") + ending.name;
}

engine::AnimatorController ReactionAnimation() {
  engine::AnimatorController c;
  c.defaultState = "Idle";
  c.states = {"Idle", "Tap"};
  c.transitions = {{"*", "tap", "Tap"}};
  return c;
}

// A reaction: a soft glow in the ending's colour the child can tap, with Maru reacting on it.
void BuildReaction(GameObject& root, std::size_t index) {
  // The index must be below kEndings.size(), as it is not checked here. Index 2 takes the "jam"
  // row and the picture reaction_2.
  const Ending& ending = kEndings[index];
  root.AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {520, 520});
  AddImage(&root, "images/kitchen/glow", ending.colour);
  root.AddComponent<engine::Animator>()->SetController(ReactionAnimation());
  // The canvas is looked up at the tap, through the parents, because the template does not know at
  // build time where it will be placed. With no EndingCanvas above it, a tap does nothing.
  AddButton(&root, [self = engine::Ref<GameObject>(&root)] {
    if (!self) return;
    if (auto* canvas = self->GetComponentInParent<EndingCanvas>()) canvas->TouchReaction();
  });
  GameObject* face =
      MakeRect(std::string("reaction_") + ending.name, &root, {0.5f, 0.5f}, {0, 0}, {420, 420});
  // The face lies over the middle of the glow, so it must let touches through to the button on the
  // root.
  AddImage(face, "images/kitchen/reaction/reaction_" + std::to_string(index))->raycastTarget =
      false;
}

// Confetti pieces in a ring, flying apart.
void BuildParticle(GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {10, 10});
  constexpr int kPieces = 10;
  constexpr float kRing = 24;
  // Only odd pieces take a colour from here: 1, 3, 5, 7 and 9 modulo 5 give 1, 3, 0, 2 and 4, so
  // each colour appears once.
  const Color colours[] = {{1, 0.45f, 0.45f, 1},
                           {1, 0.85f, 0.25f, 1},
                           {0.45f, 0.8f, 1, 1},
                           {0.6f, 0.9f, 0.45f, 1},
                           {0.85f, 0.55f, 1, 1}};
  for (int i = 0; i < kPieces; ++i) {
    // Ten pieces stand 36 degrees apart: piece 0 starts at (24, 0) and piece 5 opposite it at
    // (-24, 0).
    const float a = 2 * engine::kPi * static_cast<float>(i) / kPieces;
    GameObject* piece = MakeRect("confetti" + std::to_string(i), &root, {0.5f, 0.5f},
                                 {kRing * std::cos(a), kRing * std::sin(a)}, {34, 34});
    // Stars come in their own yellow; the white sparkles take a colour.
    if (i % 2)
      AddImage(piece, "images/common/sparkle", colours[i % 5])->raycastTarget = false;
    else
      AddImage(piece, "images/common/star")->raycastTarget = false;
  }
  auto* burst = root.AddComponent<engine::ParticleBurst>();
  burst->distance = 150;
  burst->lifetime = 1.2f;
}

}  // namespace

void BuildEndingStep(KitchenScene& kitchen) {
  // The index is captured by value, so each builder keeps its own row after the loop has ended.
  for (std::size_t i = 0; i < kEndings.size(); ++i)
    engine::Prefabs::Register(ReactionTemplate(kEndings[i]),
                              [i](GameObject& root) { BuildReaction(root, i); });
  engine::Prefabs::Register(kParticle, BuildParticle);

  GameObject* step = kitchen.step(StepType::End);
  auto* canvas = step->AddComponent<EndingCanvas>();
  // Where the reaction appears, left of the cut pizza.
  canvas->reactionPlace = MakeRect("reactionPlace", step, {0.5f, 0.5f}, {-310, -10}, {460, 460});
  GameObject* spawner = MakeFill("endingParticleSpawn", step);
  spawner->AddComponent<EndingParticleSpawn>()->endingParticle = kParticle;

  GameObject* bubble = MakeRect("countBubble", step, {0.5f, 1}, {0, -80}, {130, 110});
  AddImage(bubble, "images/kitchen/glow", Color::White())->raycastTarget = false;
  GameObject* count = MakeFill("countText", bubble);
  canvas->countText = AddText(count, "", 80, {0.95f, 0.45f, 0.25f, 1});
  canvas->countText->bold = true;

  // Read once, while the step is built; the voices loaded below stay in this language.
  const LanguageId language = LumoLanguageManager::ContentsLanguage();
  // One pass fills all three lists, so entry i of each belongs to row i of kEndings. Skipping a
  // push for one ending would shift every later one.
  for (std::size_t i = 0; i < kEndings.size(); ++i) {
    canvas->reactions.push_back(ReactionTemplate(kEndings[i]));
    canvas->reactionSounds.push_back(LumoResourceLoader::Load<engine::AudioClip>(
        std::string("Sounds/game/step7/step7_reaction_") + kEndings[i].name + "_voice", language));
    canvas->touchSounds.push_back(
        Resources::Load<engine::AudioClip>("Sounds/game/step7/step7_touch_" + std::to_string(i)));
  }
  // The pizza as Maru eats it: its picture over the whole pizza, shown from the ending on.
  GameObject* toEat = MakeFill("pizzaToEat", kitchen.pizza);
  auto* portrait = toEat->AddComponent<PizzaPortrait>();
  auto* picture = toEat->AddComponent<engine::RawImage>();
  // The portrait is the source of what the raw image shows, and the canvas gets the same portrait
  // below.
  picture->source = portrait;
  // The picture has to take touches, or the button on it would never be tapped.
  picture->raycastTarget = true;
  // Holds a Ref and checks it at each tap, since the pizza is not part of this step and its button
  // could outlive the canvas.
  AddButton(toEat, [c = engine::Ref<EndingCanvas>(canvas)] {
    if (EndingCanvas* live = c.get()) live->FeedMaru();
  });
  toEat->SetActive(false);
  canvas->portrait = portrait;
  canvas->munchSound = Resources::Load<engine::AudioClip>("Sounds/game/step7/step7_munch");
  canvas->anotherPizzaLine = LumoResourceLoader::Load<engine::AudioClip>(
      "Sounds/game/step7/step7_another_pizza", language);
  // The name is both the map key and the end of the file name, so a catalogue entry called "x"
  // needs a sound eat_x. A name in both catalogues would share one entry.
  auto eatLine = [&](std::string_view name) {
    canvas->eatLines[std::string(name)] = LumoResourceLoader::Load<engine::AudioClip>(
        "Sounds/game/step7/eat/eat_" + std::string(name), language);
  };
  for (const ToppingInfo& topping : ToppingCatalog()) eatLine(topping.name);
  for (const SauceInfo& sauce : SauceCatalog()) eatLine(sauce.name);
  // The plain line shares the map with the toppings and sauces, so its name must differ from all
  // of theirs.
  eatLine(EndingCanvas::kPlainLine);

  // Happy, curious, disappointed, spicy.
  for (int i = 0; i < 4; ++i)
    canvas->reactionIntroSounds.push_back(
        Resources::Load<engine::AudioClip>("Sounds/game/step7/step7_intro_" + std::to_string(i)));
}

}  // namespace content::kitchen
