#pragma once
// The permission notice's values that tools and tests read through the inspector: whether
// the notice is up, and the game-time scale it holds at 0 while it is.
namespace Lumora::Util {

void RegisterPermissionInspection();

}  // namespace Lumora::Util
