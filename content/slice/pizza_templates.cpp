// The 25 pizza templates "Prefabs/Pizza/1".."25", from the level table: each pizza of a
// level is a sliceable slab with its level's look, a collider and a body that falls once
// its pieces are done; and "Prefabs/Slice/Line", one stretch of the finger's stroke.
#include <string>

#include "content/slice/slice_scenes.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/prefabs.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene3d/mesh_collider.hpp"
#include "engine/scene3d/mesh_renderer.hpp"
#include "engine/scene3d/rigidbody.hpp"
#include "game/slice/globals.hpp"
#include "game/slice/is_pizza.hpp"
#include "game/slice/lines.hpp"
#include "game/slice/mouse_slice.hpp"
#include "game/slice/pizza_levels.hpp"
#include "game/slice/pizza_template.hpp"

namespace content::slice {

using engine::GameObject;

void BuildPizzaPart(GameObject& object, const PizzaPart& part, std::int32_t level) {
  object.SetTag(MouseSlice::kSliceableTag);
  auto* filter = object.AddComponent<engine::MeshFilter>();
  filter->mesh = PizzaLevels::BuildMesh(part);
  auto* renderer = object.AddComponent<engine::MeshRenderer>();
  renderer->material = engine::Material::Load("Graphics/Pizza/Materials/" + std::to_string(level));
  object.AddComponent<engine::MeshCollider>()->sharedMesh = filter->mesh;
  object.AddComponent<engine::Rigidbody>();
  object.AddComponent<IsPizza>();
}

void RegisterPizzaTemplates() {
  for (std::int32_t level = 1; level <= Globals::MAX_LEVEL; ++level) {
    engine::Prefabs::Register("Prefabs/Pizza/" + std::to_string(level), [level](GameObject& root) {
      root.AddComponent<PizzaTemplate>()->level = level;
      const PizzaLevel& design = PizzaLevels::Level(level);
      int index = 1;
      for (const PizzaPart& part : design.parts) {
        const std::string name =
            design.parts.size() == 1 ? std::string("Pizza") : "Pizza " + std::to_string(index);
        BuildPizzaPart(*GameObject::Create(name, &root), part, level);
        ++index;
      }
    });
  }
  engine::Prefabs::Register("Prefabs/Slice/Line", [](GameObject& root) {
    auto* sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite->sprite = engine::Resources::Load<engine::Sprite>("Graphics/UI/Stroke");
    sprite->sortingOrder = 10;  // over the pizzas
    root.AddComponent<Line>();
  });
}

}  // namespace content::slice
