// "Game": the cutting table. A pizza lies in the middle of the tablecloth under the
// camera; the home button and the pizza counter sit at the top left, the cuts left at the
// top right and the accuracy gathered fills the bar between them. Strokes anywhere cut.
// The guide's hand draws the next cut over the pizza when the child needs a hint.
#include "content/scenes.hpp"
#include "content/slice/slice_builders.hpp"
#include "content/slice/slice_scenes.hpp"
#include "content/ui_builders.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/prefabs.hpp"
#include "engine/resources/resources.hpp"
#include "game/slice/game.hpp"
#include "game/slice/lines.hpp"
#include "game/slice/mouse_slice.hpp"
#include "game/slice/screen_line_renderer.hpp"
#include "game/slice/slice_guide.hpp"

namespace content::slice {
namespace {

using engine::GameObject;

engine::Slider* BuildProgress(GameObject* canvas) {
  GameObject* bar = HoldToEdge(MakeRect("progress", canvas, {0.5f, 1}, {0, -58}, {560, 64}));
  AddImage(bar, "Graphics/UI/Progress Frame")->raycastTarget = false;
  GameObject* fill = MakeRect("fill", bar, {0.5f, 0.5f}, {0, 0}, {532, 40});
  engine::Image* picture = AddImage(fill, "Graphics/UI/Progress Fill");
  picture->type = engine::Image::Type::Filled;
  picture->fillAmount = 0;
  picture->raycastTarget = false;
  auto* slider = bar->AddComponent<engine::Slider>();
  slider->SetInteractable(false);
  slider->minValue = 0;
  slider->maxValue = 100;
  slider->onValueChanged.AddListener([p = engine::Ref<engine::Image>(picture),
                                      slider = engine::Ref<engine::Slider>(slider)](float) {
    if (p && slider) p->fillAmount = slider->normalizedValue();
  });
  return slider;
}

// The hint hand over the pizza, and the guide line its finger draws, both hidden.
void BuildGuide(Game* game) {
  auto* guide = game->gameObject().AddComponent<SliceGuide>();
  guide->game = game;
  GameObject* hand = GameObject::Create("guideHand");
  auto* sprite = hand->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = engine::Resources::Load<engine::Sprite>("images/tutorial/hand");
  sprite->sortingOrder = 12;  // over the pizzas and the strokes
  hand->SetActive(false);
  guide->hand = hand;
  if (GameObject* path = engine::Prefabs::Instantiate("Prefabs/Slice/Line")) {
    path->SetName("guideLine");
    auto* line = path->GetComponent<Line>();
    line->Initialise({0, 0}, {0, 0}, 0.09f, kGuide);
    path->SetActive(false);
    guide->guideLine = line;
  }
}

void BuildGameScene() {
  engine::Camera* camera = MakeSliceCamera();
  MakeTablecloth(*camera);
  MakeSoundManager();

  GameObject* container = GameObject::Create("container");
  container->transform().SetLocalPosition({0, -0.35f, 0});

  GameObject* slicer = GameObject::Create("Slicer");
  auto* lineRenderer = slicer->AddComponent<ScreenLineRenderer>();
  lineRenderer->cam = camera;
  auto* slice = slicer->AddComponent<MouseSlice>();
  slice->separation = PizzaLevels::kSeparation;
  slice->drawPlane = false;
  slice->lineRenderer = lineRenderer;

  GameObject* strokes = GameObject::Create("Lines");
  auto* factory = strokes->AddComponent<LineFactory>();
  factory->lineTemplate = "Prefabs/Slice/Line";
  factory->maxLines = 50;
  auto* lines = strokes->AddComponent<Lines>();
  lines->lineFactory = factory;
  lines->color = kStroke;
  // The stroke is drawn 7 units before the camera: at 0.01 units it would be a fraction of a
  // pixel on a phone and could not be seen; 0.12 draws a line about a finger's trace wide.
  lines->width = 0.12f;
  lines->drawDepth = 7;

  GameObject* canvas = MakeCanvas("Canvas");
  MakeWayHome(canvas, {80, -58});
  GameObject* pizzas = HoldToEdge(MakeRect("pizzaPlate", canvas, {0, 1}, {270, -58}, {220, 84}));
  AddImage(pizzas, "Graphics/UI/Counter Pizza")->raycastTarget = false;
  engine::Text* pizzaCounter =
      MakeLabel("pizzaCounter", pizzas, {0.5f, 0.5f}, {34, 0}, {130, 70}, "1/5", 44, kInk);
  GameObject* knives = HoldToEdge(MakeRect("cutsPlate", canvas, {1, 1}, {-150, -58}, {220, 84}));
  AddImage(knives, "Graphics/UI/Counter Cuts")->raycastTarget = false;
  engine::Text* cutsCounter =
      MakeLabel("cutsCounter", knives, {0.5f, 0.5f}, {34, 0}, {130, 70}, "4", 48, kInk);

  GameObject* gameObject = GameObject::Create("Game");
  auto* game = gameObject->AddComponent<Game>();
  game->container = container;
  game->pizzaCounter = pizzaCounter;
  game->cutsCounter = cutsCounter;
  game->progress = BuildProgress(canvas);
  BuildGuide(game);
}

}  // namespace

void RegisterGameScene() { engine::SceneManager::Register("Game", BuildGameScene); }

}  // namespace content::slice
