#pragma once
// Work that runs once when a run of the game starts, before the first scene loads, whatever
// that scene is. Hooks belong to the run: the program (or a test) adds them at the start of
// the host's run, before the host runs them, so a hook a test adds never reaches the next run.
#include <functional>
#include <vector>

#include "engine/core/run_context.hpp"

namespace engine {

class Startup {
 public:
  static void AddHook(std::function<void()> hook) { Hooks().push_back(std::move(hook)); }
  // Runs the hooks in the order they were added; a hook may add another, which runs too.
  static void Run() {
    auto& hooks = Hooks();
    for (std::size_t i = 0; i < hooks.size(); ++i) {
      const std::function<void()> hook = hooks[i];
      hook();
    }
  }

 private:
  struct HookList {
    std::vector<std::function<void()>> hooks;
  };
  static std::vector<std::function<void()>>& Hooks() { return RunState<HookList>().hooks; }
};

}  // namespace engine
