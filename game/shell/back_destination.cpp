/*
 * Compares the exact scene name with a short list: "Game" leads to "Menu", while "Menu" itself and
 * a name not listed, such as a renamed scene, lead to "MainScene".
 */
#include "game/shell/back_destination.hpp"

#include <array>

namespace {

constexpr std::string_view kHome = "MainScene";
constexpr std::string_view kPuzzleFrontPage = "Menu";
// The puzzle's scenes behind its front page.
constexpr std::array<std::string_view, 4> kPuzzleInnerScenes = {"Level Select", "Game", "Level End",
                                                                "Gallery"};

}  // namespace

std::string BackDestination(std::string_view sceneName) {
  for (const std::string_view inner : kPuzzleInnerScenes)
    if (sceneName == inner) return std::string(kPuzzleFrontPage);
  return std::string(kHome);
}
