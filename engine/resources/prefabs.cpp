/*
 * Keeps the builders by path and runs one to fill a new root object. Register must come before
 * Instantiate for a path; registering it again replaces the builder.
 */
#include "engine/resources/prefabs.hpp"

#include <map>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {
std::map<std::string, Prefabs::Builder, std::less<>>& Registry() {
  static std::map<std::string, Prefabs::Builder, std::less<>> registry;
  return registry;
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
