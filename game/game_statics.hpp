#pragma once
// The game's process-wide state as it is when the program starts: the kitchen run and the
// services' state are each replaced by a new value, so a field added to either is reset
// with the rest. Tests that start several games in one process call this before each; the
// program itself starts so.
class GameStatics {
 public:
  static void ResetForNewProcess();
};
