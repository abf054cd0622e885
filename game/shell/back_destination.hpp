#pragma once
// Where the back key leads from a scene. The main menu is home: every scene returns to it,
// except the slicing puzzle's own scenes, which lead first to the puzzle's front page
// ("Menu"), and only that page back to the main menu.
#include <string>
#include <string_view>

// The scene the back key opens from `sceneName` (never called for "MainScene", where the
// key means quitting).
[[nodiscard]] std::string BackDestination(std::string_view sceneName);
