/*
 * Builds materials from JSON text resources and shares them, one per path within a run. Load
 * answers from the run's map first; otherwise it reads the text, resolves the picture, then the
 * tint, and stores the result last. A failed load therefore leaves nothing in the map, and the
 * next call for that path tries and logs again.
 */
#include "engine/scene3d/material.hpp"

#include <map>

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/json/json_reader.hpp"
#include "engine/resources/resources.hpp"

namespace engine {
namespace {

// The materials this run has loaded, by path.
struct LoadedMaterials {
  std::map<std::string, std::shared_ptr<Material>, std::less<>> byPath;
};

std::map<std::string, std::shared_ptr<Material>, std::less<>>& Loaded() {
  return RunState<LoadedMaterials>().byPath;
}

// A missing or non-numeric entry counts as 1, so [0.5, 0.25, 0] gets an alpha of 1.
float Channel(const nlohmann::json& colour, std::size_t index) {
  if (index >= colour.size() || !colour[index].is_number()) return 1;
  return Clamp01(colour[index].get<float>());
}

}  // namespace

std::shared_ptr<Material> Material::Load(std::string_view path) {
  if (auto found = Loaded().find(path); found != Loaded().end()) return found->second;
  const std::shared_ptr<TextAsset> text = Resources::Load<TextAsset>(path);
  if (!text) {
    Log::Error("material not found: " + std::string(path));
    return nullptr;
  }
  const JsonRead read = ReadJson(text->text);
  if (!read || !read.value->is_object()) {
    Log::Error("material " + std::string(path) + " is not a JSON object: " + read.error);
    return nullptr;
  }
  const nlohmann::json& root = *read.value;
  auto material = std::make_shared<Material>();
  material->path = std::string(path);
  // On a const nlohmann::json, [] with an absent key is undefined, so contains() must come first.
  if (root.contains("texture") && root["texture"].is_string()) {
    const std::string texture = root["texture"].get<std::string>();
    material->texture = Resources::Load<Sprite>(texture);
    if (!material->texture) {
      Log::Error("material " + std::string(path) + " names a missing picture: " + texture);
      return nullptr;
    }
  }
  if (root.contains("color") && root["color"].is_array()) {
    const nlohmann::json& colour = root["color"];
    material->color = {Channel(colour, 0), Channel(colour, 1), Channel(colour, 2),
                       Channel(colour, 3)};
  }
  // The map shares ownership, so editing a returned material changes it for later callers too.
  Loaded().emplace(std::string(path), material);
  return material;
}

}  // namespace engine
