#pragma once
// The slicing puzzle's scenes and templates.
#include <cstdint>

#include "engine/core/game_object.hpp"
#include "game/slice/pizza_levels.hpp"

namespace content::slice {

void RegisterPizzaTemplates();
void RegisterMenuScene();
void RegisterLevelSelectScene();
void RegisterGameScene();
void RegisterLevelEndScene();
void RegisterGalleryScene();

// Makes `object` a sliceable pizza of `level`'s look with the mesh of `part`.
void BuildPizzaPart(engine::GameObject& object, const PizzaPart& part, std::int32_t level);

inline void RegisterSliceScenes() {
  RegisterPizzaTemplates();
  RegisterMenuScene();
  RegisterLevelSelectScene();
  RegisterGameScene();
  RegisterLevelEndScene();
  RegisterGalleryScene();
}

}  // namespace content::slice
