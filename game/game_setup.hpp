#pragma once
// What the game hooks into the engine before any scene loads: the values tools may read
// and the work to run at start-up.
class GameSetup {
 public:
  static void RegisterAll();
};
