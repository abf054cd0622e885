#pragma once
// Where an object appears on the screen, for taps by name and for inspection: the
// bounding box of its rectangle (user interface) or picture (world), in screen pixels
// with the origin at the top-left corner.
#include <optional>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"

namespace engine {

[[nodiscard]] std::optional<Rect> ScreenRectOf(const GameObject& object);
// Screen pixels, top-left origin, to the engine's bottom-left origin, and back.
[[nodiscard]] Vec2 FromTopLeft(Vec2 topLeft);
[[nodiscard]] Vec2 ToTopLeft(Vec2 bottomLeft);

}  // namespace engine
