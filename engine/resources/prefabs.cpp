#include "engine/resources/prefabs.hpp"

#include <map>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {
// The run's prefabs: registered by the program (or a test) at the start of the run, so a
// prefab a test adds or replaces is gone in the next run.
struct PrefabRegistry {
  std::map<std::string, Prefabs::Builder, std::less<>> builders;
};

std::map<std::string, Prefabs::Builder, std::less<>>& Registry() {
  return RunState<PrefabRegistry>().builders;
}
}  // namespace

void Prefabs::Register(std::string path, Builder builder) {
  Registry()[std::move(path)] = std::move(builder);
}

bool Prefabs::Exists(std::string_view path) { return Registry().contains(path); }

GameObject* Prefabs::Instantiate(std::string_view path, GameObject* parent) {
  auto it = Registry().find(path);
  if (it == Registry().end()) {
    Log::Error("no prefab at " + std::string(path));
    return nullptr;
  }
  const std::size_t slash = path.rfind('/');
  // "UI/Button" names the root "Button"; a path without a slash is used whole.
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  World& world = World::Require();
  GameObject* root;
  {
    // The inner block ends the scope before the root is returned.
    World::BuildScope scope(world);
    root = GameObject::Create(std::move(name), parent);
    // Run from a copy, so a builder that registers its own path anew does not destroy itself while
    // running.
    Builder builder = it->second;
    builder(*root);
  }
  return root;
}

}  // namespace engine
