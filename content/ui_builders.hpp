#pragma once
// Small helpers the scene builders share: a camera, a canvas, pictures, texts, buttons.
#include <functional>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"

namespace content {

engine::Camera* MakeCamera(engine::Color background);
// A screen-space canvas at the reference resolution, the whole reference inside the screen.
engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0);
// An element of the user interface: a rectangle under `parent`, centred at `position`
// from the anchor point (0..1 of the parent) with the given size.
engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent,
                             engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
// A rectangle that fills its parent.
engine::GameObject* MakeFill(const std::string& name, engine::GameObject* parent);
// A rectangle placed at `at` on the 1560 x 720 reference screen (from its bottom-left
// corner): centred on the screen's middle, so on a screen of another shape it keeps its
// place among the centred layout.
engine::GameObject* MakeOnReference(const std::string& name, engine::GameObject* parent,
                                    engine::Vec2 at, engine::Vec2 size);
// A backdrop picture covering its parent (on a canvas: the whole screen) with the
// picture's own proportions, cropped where the screen has another shape.
engine::Image* MakeCover(const std::string& name, engine::GameObject* parent,
                         const std::string& spritePath,
                         engine::Color color = engine::Color::White());
// Holds an element anchored to an edge or corner at its distance from that edge of the
// safe area (engine::EdgeAnchor); returns the element.
engine::GameObject* HoldToEdge(engine::GameObject* element);
engine::Image* AddImage(engine::GameObject* object, const std::string& spritePath,
                        engine::Color color = engine::Color::White());
engine::Text* AddText(engine::GameObject* object, const std::string& text, int fontSize,
                      engine::Color color);
engine::Button* AddButton(engine::GameObject* object, std::function<void()> onClick);

}  // namespace content
