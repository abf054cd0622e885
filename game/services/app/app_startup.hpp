#pragma once
// The application layer's start-up work, run by the engine before the first scene:
// "--device PROFILE" makes the run that Android device (its screen, language and country
// are what every scene then sees).
#include <string>

namespace Lumora::Util {

class AppStartup {
 public:
  AppStartup() = delete;

  // Adds the start-up hooks once per run, however often the game's set-up runs in it: the
  // device's preparation (which must come before every other hook) and InitApplication.
  static void RegisterHooks();

  // Applies the "--device" launch option (a device installed before is left first).
  static void PrepareProcess();

  // Runs the game as the device `nameOrPath` names. A profile that cannot be used
  // leaves an error line naming the problem, and the game runs as the desktop (false).
  static bool BecomeDevice(const std::string& nameOrPath);
  // Back to the desktop: no Android bridge, the desktop's native answers.
  static void LeaveDevice();
};

}  // namespace Lumora::Util
