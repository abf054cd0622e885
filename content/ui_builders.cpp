/*
 * Builds scene objects by creating a GameObject, adding its components and setting their fields
 * before handing it back. An element starts as a rectangle from MakeRect or MakeFill, and
 * AddImage, AddText and AddButton then put a component on that same object. No state is kept here,
 * so the returned pointer is how a caller sets anything further.
 */
#include "content/ui_builders.hpp"

#include "engine/resources/resources.hpp"
#include "engine/ui/cover_layer.hpp"
#include "engine/ui/edge_anchor.hpp"

namespace content {

using engine::GameObject;

engine::Camera* MakeCamera(engine::Color background) {
  GameObject* o = GameObject::Create("Main Camera");
  o->SetTag("MainCamera");
  o->transform().SetLocalPosition({0, 0, -10});
  auto* camera = o->AddComponent<engine::Camera>();
  // Half the height of the view in units: 720 / 100 = 7.2, and 7.2 / 2 = 3.6.
  camera->orthographicSize = 3.6f;  // 720 reference pixels at 100 pixels per unit
  camera->backgroundColor = background;
  return camera;
}

GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
  GameObject* o = GameObject::Create(name);
  o->AddComponent<engine::RectTransform>();
  auto* canvas = o->AddComponent<engine::Canvas>();
  canvas->sortingOrder = sortingOrder;
  canvas->Refresh();
  return o;
}

GameObject* MakeRect(const std::string& name, GameObject* parent, engine::Vec2 anchor,
                     engine::Vec2 position, engine::Vec2 size) {
  GameObject* o = GameObject::Create(name, parent);
  o->AddComponent<engine::RectTransform>()->Place(anchor, position, size);
  return o;
}

GameObject* MakeFill(const std::string& name, GameObject* parent) {
  GameObject* o = GameObject::Create(name, parent);
  o->AddComponent<engine::RectTransform>()->Stretch();
  return o;
}

GameObject* MakeOnReference(const std::string& name, GameObject* parent, engine::Vec2 at,
                            engine::Vec2 size) {
  // Half of the reference screen. Subtracting it turns a point measured from the corner into an
  // offset from the middle: {100, 700} becomes {-680, 340}.
  constexpr engine::Vec2 kReferenceMiddle{780, 360};
  return MakeRect(name, parent, {0.5f, 0.5f}, at - kReferenceMiddle, size);
}

engine::Image* MakeCover(const std::string& name, GameObject* parent, const std::string& spritePath,
                         engine::Color color) {
  GameObject* o = MakeFill(name, parent);
  engine::Image* image = AddImage(o, spritePath, color);
  // Comes after AddImage, so the picture whose proportions the cover keeps is already set when Fit
  // runs.
  o->AddComponent<engine::CoverLayer>()->Fit();
  return image;
}

GameObject* HoldToEdge(GameObject* element) {
  element->AddComponent<engine::EdgeAnchor>()->Hold();
  return element;
}

engine::Image* AddImage(GameObject* object, const std::string& spritePath, engine::Color color) {
  auto* image = object->AddComponent<engine::Image>();
  // An empty path skips the load and leaves the sprite unset, as for the popup's dimmed shade.
  if (!spritePath.empty()) image->sprite = engine::Resources::Load<engine::Sprite>(spritePath);
  image->color = color;
  return image;
}

engine::Text* AddText(GameObject* object, const std::string& text, int fontSize,
                      engine::Color color) {
  auto* t = object->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  return t;
}

engine::Button* AddButton(GameObject* object, std::function<void()> onClick) {
  auto* button = object->AddComponent<engine::Button>();
  button->onClick.AddListener(std::move(onClick));
  return button;
}

}  // namespace content
