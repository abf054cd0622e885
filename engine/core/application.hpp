#pragma once
// The run's settings and notifications: frame pacing requests, quitting, focus. A run starts
// as a fresh process does: version "0.0.0", no target frame rate (-1), vertical
// synchronisation on (1), no quit asked, focused.
#include <string>

namespace engine {

class Application {
 public:
  // The program's version ("1.0.0"), as the application named it at start-up.
  [[nodiscard]] static const std::string& version();
  static void SetVersion(std::string version);

  [[nodiscard]] static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  // 0: no vertical synchronisation.
  [[nodiscard]] static int vSyncCount();
  static void SetVSyncCount(int count);

  // Main thread only, as every fact of a run: a signal handler or a worker asks the main
  // thread to quit through its own flag.
  static void Quit();
  [[nodiscard]] static bool isQuitRequested();
  static void ResetQuit();

  [[nodiscard]] static bool isFocused();
  static void SetFocused(bool focused);
};

}  // namespace engine
