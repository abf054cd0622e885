/*
 * Picks an SDL video driver and starts video on it, reporting the driver's name or one line of
 * error text. A driver already chosen by variable or hint gets a single attempt. Otherwise the
 * candidates are started one by one until one is on a visible window, and the reason for each
 * failure is gathered for the final message.
 */
#include "engine/backend/sdl/video_driver.hpp"

#include <SDL.h>

#include <cstdlib>
#include <string_view>
#include <vector>

namespace engine::sdl {
namespace {

// A variable set to an empty string counts as unset, so an empty DISPLAY rules out x11 and does
// not keep kmsdrm from being a candidate.
bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

bool ShowsNoWindow(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

// The drivers worth trying, in SDL's own order of preference.
std::vector<std::string> Candidates() {
  std::vector<std::string> out;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string_view name = SDL_GetVideoDriver(i);
    const bool named = (name == "x11" && Named("DISPLAY")) ||
                       (name == "wayland" && Named("WAYLAND_DISPLAY")) ||
                       (name == "kmsdrm" && !Named("DISPLAY") && !Named("WAYLAND_DISPLAY"));
    if (named) out.emplace_back(name);
  }
  return out;
}

std::string Where() {
  std::string where;
  if (const char* display = std::getenv("DISPLAY"); display && *display)
    where += std::string("DISPLAY=") + display;
  if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland && *wayland)
    where += std::string(where.empty() ? "" : ", ") + "WAYLAND_DISPLAY=" + wayland;
  return where.empty() ? "no display named" : where;
}

}  // namespace

VideoStart StartWindowVideo() {
  const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  // No window check follows on this path, so a person who names "dummy" or "offscreen" gets a
  // successful start.
  if (Named("SDL_VIDEODRIVER") || (chosen && *chosen)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
      return {false, {}, std::string("cannot open a window: ") + SDL_GetError()};
    return {true, SDL_GetCurrentVideoDriver(), {}};
  }
  std::string tried;
  for (const std::string& driver : Candidates()) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    // The hint is ours for this try only: a later window in the process chooses again.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started) {
      const char* current = SDL_GetCurrentVideoDriver();
      if (current && !ShowsNoWindow(current)) return {true, current, {}};
      // Undoes the successful init before the next try. SDL counts inits per subsystem, so with
      // video still up the next SDL_InitSubSystem would only raise the count and keep this driver.
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    tried += (tried.empty() ? "" : "; ") + driver + ": " + SDL_GetError();
  }
  return {false,
          {},
          "cannot open a window (" + Where() +
              "): " + (tried.empty() ? std::string("no window system to try") : tried) +
              "; run it with --headless, or under a display server"};
}

}  // namespace engine::sdl
