#pragma once
// The pizza album's popup, built into a scene's canvas (the main menu's), hidden until its
// button opens it.
#include "engine/core/game_object.hpp"

class PizzaAlbum;

namespace content {

[[nodiscard]] PizzaAlbum* BuildPizzaAlbum(engine::GameObject* canvas);

}  // namespace content
