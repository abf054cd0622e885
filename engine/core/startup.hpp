#pragma once
// Work that runs once when the game process starts, before the first scene loads,
// whatever that scene is.
#include <functional>
#include <vector>

namespace engine {

class Startup {
 public:
  static void AddHook(std::function<void()> hook) { Hooks().push_back(std::move(hook)); }
  static void Run() {
    for (const auto& hook : Hooks()) hook();
  }

 private:
  static std::vector<std::function<void()>>& Hooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
  }
};

}  // namespace engine
