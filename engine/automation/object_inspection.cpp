/*
 * Describes scene objects as JSON: DescribeObject gathers the full detail of one object, adding
 * fields for the parts it has, while TreeOf keeps to names and activation so that a whole
 * hierarchy stays small. Type names come from run-time type information, so new component classes
 * show up without being registered here.
 */
#include "engine/automation/object_inspection.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/automation/json_values.hpp"
#include "engine/automation/object_lookup.hpp"
#include "engine/core/component.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/screen_rect.hpp"
#include "engine/ui/selectable.hpp"

namespace engine::automation {
namespace {

// A part without a sprite gives null, which differs from the field being absent: that means the
// object has neither an Image nor a SpriteRenderer.
Json SpritePath(const std::shared_ptr<Sprite>& sprite) {
  return sprite ? Json(sprite->path) : Json(nullptr);
}

// Pictures, texts and controls: only the fields the object has parts for.
void AddPartFields(const GameObject& object, Json& fields) {
  if (const auto* text = object.GetComponent<Text>()) fields["text"] = text->text;
  const auto* image = object.GetComponent<Image>();
  const auto* renderer = object.GetComponent<SpriteRenderer>();
  // Image takes precedence when an object has both parts, so "sprite" is written at most once.
  if (image)
    fields["sprite"] = SpritePath(image->sprite);
  else if (renderer)
    fields["sprite"] = SpritePath(renderer->sprite);
  // The same precedence applies to colour, but through Graphic: an object with a Graphic reports
  // that colour even if its sprite came from the SpriteRenderer.
  if (const auto* graphic = object.GetComponent<Graphic>())
    fields["color"] = JsonArray(graphic->color);
  else if (renderer)
    fields["color"] = JsonArray(renderer->color);
  if (const auto* selectable = object.GetComponent<Selectable>())
    fields["interactable"] = selectable->interactable();
  if (const auto* slider = object.GetComponent<Slider>())
    fields["value"] = JsonNumber(slider->value());
  if (const auto* toggle = object.GetComponent<Toggle>()) fields["isOn"] = toggle->isOn();
}

}  // namespace

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. On failure it
  // returns null, and the raw name is used below.
  std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

std::vector<std::string> ComponentTypeNames(const GameObject& object) {
  std::vector<std::string> names;
  for (const auto& component : object.components()) {
    const Component& c = *component;
    // typeid on a reference to a polymorphic object gives its run-time class, so the list shows
    // the derived component types rather than Component.
    names.push_back(ReadableTypeName(typeid(c)));
  }
  return names;
}

Json DescribeObject(const GameObject& object) {
  const Transform& t = object.transform();
  // Fields appear in the answer in this order. "active" is the object's own switch and
  // "activeInHierarchy" also depends on its ancestors, so the first can be true while the second
  // is false.
  Json fields{{"name", object.name()},
              {"path", FullPath(object)},
              {"active", object.activeSelf()},
              {"activeInHierarchy", object.activeInHierarchy()},
              {"position", JsonArray(t.position())},
              {"localPosition", JsonArray(t.localPosition())},
              {"localScale", JsonArray(t.localScale())},
              {"rotationZ", JsonNumber(t.localEulerAngles().z)}};
  const auto rect = ScreenRectOf(object);
  // Null when the object has no place on the screen, so the field is present either way.
  fields["screenRect"] = rect ? JsonArray(*rect) : Json(nullptr);
  AddPartFields(object, fields);
  fields["components"] = ComponentTypeNames(object);
  return fields;
}

Json TreeOf(const GameObject& object) {
  Json children = Json::array();
  // Recurses once per level of the hierarchy; an object without children gets an empty list.
  for (const auto& child : object.children()) children.push_back(TreeOf(*child));
  return Json{
      {"name", object.name()}, {"active", object.activeSelf()}, {"children", std::move(children)}};
}

}  // namespace engine::automation
