#pragma once
// The pictures that fade as the pizza goes into the oven and come back as it comes out:
// the pizza's own and those of its shown pieces, the pizza's first.
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/graphic.hpp"

[[nodiscard]] std::vector<engine::Ref<engine::Image>> OvenFadedImages(engine::GameObject& pizza);
