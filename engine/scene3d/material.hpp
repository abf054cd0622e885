#pragma once
// How a mesh looks: a picture wrapped over it by its uvs, tinted by a colour. Materials are
// resources by path, written as small JSON files beside the pictures they name:
//
//   assets/Graphics/Pizza/Materials/3.json:  {"texture": "Graphics/Pizza/Textures/3",
//                                            "color": [1, 1, 1, 1]}
//   std::shared_ptr<engine::Material> m = engine::Material::Load("Graphics/Pizza/Materials/3");
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/resources/assets.hpp"

namespace engine {

class Material {
 public:
  std::string path;                 // resource path, as loaded; empty for one made in code
  std::shared_ptr<Sprite> texture;  // none: the plain colour
  Color color = Color::White();

  // The material at `path`, shared between callers; nullptr (and a log line saying why)
  // when there is no such file, it is not JSON, or it names a picture that does not exist.
  [[nodiscard]] static std::shared_ptr<Material> Load(std::string_view path);
};

}  // namespace engine
