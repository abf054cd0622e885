#pragma once
#include "engine/core/scene_manager.hpp"

namespace content {

// The scene the program opens at start.
inline constexpr const char* kLaunchScene = "LaunchScene";

void RegisterPizzaScene();
void RegisterMainScene();
void RegisterTitleScene();
// The one-time permission notice, the template "Prefabs/PermissionCanvas".
void RegisterPermissionCanvas();
// The runner, with its flying obstacle's template "prefabs/run/flyer".
void RegisterGameScene();
// The launch scene, with the terms agreement popup's template.
void RegisterLaunchScene();
void RegisterPolicyCanvas();
// The settings popup "Prefabs/PopupLoginInfo_landscape", its language list and the
// parental gate.
void RegisterSettingsPopup();
// The parents' corner, the break screen of the play-time limit and the caption strip.
void RegisterParentsPrefabs();
// The simple popup's canvas and button templates.
void RegisterSimplePopupResources();

}  // namespace content
