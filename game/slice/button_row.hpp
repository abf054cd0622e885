#pragma once
// A row of buttons that stays centred whichever of them are shown: the shown ones, in
// their order, are spaced `spacing` apart around the row's middle (x = 0 of their anchor);
// a hidden one takes no place.
#include <span>

#include "engine/core/game_object.hpp"

void CentreShownButtons(std::span<const engine::Ref<engine::GameObject>> row, float spacing);
