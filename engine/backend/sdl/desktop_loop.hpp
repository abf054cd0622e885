#pragma once
// The game in a window: frames run on the real clock, paced to the requested rate, with
// the system's sound output, until the player closes the window or the game quits.
#include <string>

#include "engine/backend/sdl/desktop_window.hpp"
#include "engine/runtime/engine_host.hpp"

namespace engine::sdl {

struct DesktopOptions {
  WindowOptions window;
  std::string firstScene;  // loaded once the window is open and the screen size known
  long frames = -1;        // stop after this many frames; -1: until quit
};

// A frame's game time step: the real time since the last frame, but never more than this,
// so a stall (a window drag, a breakpoint) does not jump the game ahead.
inline constexpr float kMaxFrameSeconds = 0.1f;

// Runs the host's frames until Application::Quit(); the process exit code.
int RunDesktop(EngineHost& host, const DesktopOptions& options);

}  // namespace engine::sdl
