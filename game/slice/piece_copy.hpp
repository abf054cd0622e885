#pragma once
// A copy of a pizza piece: the same name, tag, world placement, look, collider and body,
// under `parent` (nullptr: the top of the scene). Its mesh is left empty for the caller.
#include "engine/core/game_object.hpp"

engine::GameObject* CopyPiece(const engine::GameObject& piece, engine::GameObject* parent);
