#pragma once
// A line protocol on the game program: one JSON command per line on standard input, one
// JSON answer per line on standard output. Time moves only when asked.
#include <cstdio>

#include "engine/backend/headless/headless_game.hpp"

namespace engine {

class AutomationServer {
 public:
  explicit AutomationServer(HeadlessGame& game) : game_(game) {}
  // Serves until "quit" or the end of input; the process exit code.
  int Run(std::FILE* in, std::FILE* out);

 private:
  HeadlessGame& game_;
};

}  // namespace engine
