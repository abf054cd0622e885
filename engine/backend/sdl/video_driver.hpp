#pragma once
// Starts SDL's video on a driver that shows a window. Left to itself SDL tries every driver
// it was built with and, when no display can be opened, settles on its "offscreen" driver:
// the game would then run with no window anyone can see, for ever. So the drivers are tried
// here in SDL's order but only those whose display the environment names (x11 for DISPLAY,
// wayland for WAYLAND_DISPLAY, the console's kmsdrm when neither is set), and a start that
// ends on a driver with no window is a failure. A driver named in SDL_VIDEODRIVER (the
// environment, or the hint a test sets) is the person's own choice and is used as it is.
#include <string>

namespace engine::sdl {

struct VideoStart {
  bool started = false;
  std::string driver;  // the driver in use when started
  std::string error;   // one line when not started
};

[[nodiscard]] VideoStart StartWindowVideo();

}  // namespace engine::sdl
