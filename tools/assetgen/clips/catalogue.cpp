#include <array>

#include "tools/assetgen/clips/clip_recipe.hpp"
#include "tools/assetgen/clips/music.hpp"
#include "tools/assetgen/clips/ui_sounds.hpp"

namespace assetgen {

std::span<const ClipRecipe> AllClips() {
  static constexpr std::array<ClipRecipe, 5> kClips = {{
      {"Sounds/common/btn_click", &RenderButtonClick},
      {"Sounds/common/pop", &RenderPop},
      {"Sounds/common/chime", &RenderChime},
      {"Sounds/bgm/kitchen_bgm", &RenderKitchenTheme},
      {"Sounds/bgm/main_bgm", &RenderMenuTheme},
  }};
  return kClips;
}

}  // namespace assetgen
