#pragma once
// The slicing puzzle's scenes, and the way out of them to the main menu.
#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 5> kPuzzleScenes = {"Menu", "Level Select", "Game",
                                                                  "Level End", "Gallery"};

[[nodiscard]] constexpr bool IsPuzzleScene(std::string_view name) {
  for (const std::string_view scene : kPuzzleScenes)
    if (scene == name) return true;
  return false;
}

// The home button of every puzzle scene: the tap sound, then the main menu. The puzzle's
// music stops as its scenes are left (Sound).
void LeavePuzzle();
