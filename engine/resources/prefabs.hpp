#pragma once
// Prefabs: builder functions registered under a resource path. Instantiating one makes a
// root object named after the path's file name and lets the builder fill it; creation
// and enable hooks run once the builder is done.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class Prefabs {
 public:
  using Builder = std::function<void(GameObject& root)>;
  static void Register(std::string path, Builder builder);
  [[nodiscard]] static bool Exists(std::string_view path);
  // nullptr (and an error line) when no prefab has that path.
  static GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);
};

}  // namespace engine
