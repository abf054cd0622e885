#pragma once
// The game's process-wide values (the current pizza step, the ending index, ...) as they
// are when the program starts. Tests that start several games in one process call this
// before each; the program itself starts with them so.
class GameStatics {
 public:
  static void ResetForNewProcess();
};
