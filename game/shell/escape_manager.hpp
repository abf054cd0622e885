#pragma once
// The back key's one meaning for the whole run: an open popup that holds a back handler
// (engine/ui/back_handler.hpp) takes it first and closes; otherwise, outside the main menu it
// returns to "MainScene" (shown no sooner than a second after the key); in the main menu a first
// press shows the "press again to quit" toast and a second press within 2 seconds of game time
// quits. One watcher lives per process and survives every scene load; a copy placed by a
// scene after the first removes itself.
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

class EscapeManager : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "EscapeManager";
  static constexpr std::string_view kMenuSceneName = "MainScene";
  static constexpr double kExitWindowSeconds = 2.0;
  static constexpr float kReturnHoldSeconds = 1.0f;
  static constexpr float kLoadedProgress = 0.9f;

  // The live watcher; made (on its own persistent object) on first use.
  static EscapeManager* Instance();
  // The live watcher or nullptr, without making one.
  static EscapeManager* Existing();

  void Awake() override;

  // Exposed for inspection by tests and tools.
  [[nodiscard]] bool isReturningToMenu() const { return returningToMenu; }
  [[nodiscard]] bool isInExitWindow() const { return inExitWindow; }

 private:
  engine::Routine CorBackBtnUpdate();
  engine::Routine CorExitWindow();
  engine::Routine CorLoadingScene(std::string sceneName);

  static engine::Ref<EscapeManager>& instance();
  bool returningToMenu = false;
  bool inExitWindow = false;
};
