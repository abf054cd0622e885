// The simple popup's two templates: "SimplePopupResources/Canvas", a dimmed screen with a
// rounded panel (its message text in a frame at the top, its buttons along the bottom),
// and "SimplePopupResources/Button", a wide button with its label.
#include "content/scenes.hpp"
#include "content/ui_builders.hpp"
#include "engine/core/game_object.hpp"
#include "engine/resources/prefabs.hpp"
#include "engine/ui/canvas.hpp"

namespace content {
namespace {

using engine::GameObject;

void BuildCanvas(GameObject& root) {
  root.AddComponent<engine::RectTransform>();
  auto* canvas = root.AddComponent<engine::Canvas>();
  canvas->sortingOrder = 900;
  canvas->Refresh();
  root.AddComponent<engine::CanvasGroup>();
  engine::Image* shade = AddImage(&root, "", {0, 0, 0, 0.45f});
  shade->raycastTarget = false;
  GameObject* panel = MakeRect("panel", &root, {0.5f, 0.5f}, {0, 0}, {760, 420});
  AddImage(panel, "images/common/popup_panel");
  GameObject* frame = MakeRect("messageFrame", panel, {0.5f, 1}, {0, -140}, {680, 220});
  GameObject* message = MakeFill("message", frame);
  AddText(message, "", 44, engine::Color::White());
}

void BuildButton(GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Place({0.5f, 0}, {0, 80}, {300, 100});
  AddImage(&root, "images/common/popup_button");
  root.AddComponent<engine::Button>();
  GameObject* label = MakeFill("label", &root);
  AddText(label, "", 40, {0, 0, 0, 1});
}

}  // namespace

void RegisterSimplePopupResources() {
  engine::Prefabs::Register("SimplePopupResources/Canvas", BuildCanvas);
  engine::Prefabs::Register("SimplePopupResources/Button", BuildButton);
}

}  // namespace content
