#pragma once
#include "engine/core/scene_manager.hpp"

namespace content {

// The scene the program opens at start.
inline constexpr const char* kLaunchScene = "LaunchScene";

void RegisterPizzaScene();
void RegisterMainScene();
void RegisterPlaceholderScenes();

}  // namespace content
