#pragma once
// What the back-key watcher is doing, for tools reading the game's named values:
// "backKey" is "polling", "exitWindow" (the menu's 2-second window is open), "returning"
// (on the way back to the menu), or null while no watcher exists yet.
void RegisterBackKeyInspection();
