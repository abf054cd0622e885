/*
 * Runs the windowed game: each turn pumps events, steps the engine by the measured time and sleeps
 * until the next frame is due. Quit is checked after the events and again after the step, so no
 * further work or wait follows it. Window and sound exist before the first scene loads, and a
 * window that fails to open ends the run with exit code 1.
 */
#include "engine/backend/sdl/desktop_loop.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/backend/sdl/audio_device.hpp"
#include "engine/backend/sdl/frame_pacer.hpp"
#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/platform.hpp"

namespace engine::sdl {
namespace {

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Web links go to the system's browser; the desktop has no handler for the stores' own
// schemes, which stay in the record of opened links.
void OpenInBrowser(const std::string& url) {
  if (!url.starts_with("http://") && !url.starts_with("https://")) {
    Log::Info("no browser for the link " + url);
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0)
    Log::Warning("the browser did not open " + url + ": " + SDL_GetError());
}

}  // namespace

int RunDesktop(EngineHost& host, const DesktopOptions& options) {
  Engine& engine = host.engine();
  InputSystem& input = host.input();
  AudioSystem& audio = host.audio();
  DesktopWindow window(engine, options.window);
  if (!window.ok()) return 1;
  Platform::SetUrlOpener(&OpenInBrowser);
  AudioDevice sound;
  audio.SetOutput(sound.mixer());
  if (!options.firstScene.empty()) engine.LoadSceneNow(options.firstScene);
  FramePacer pacer;
  double frameStart = Now();
  // Pretends an earlier frame, so the first step is 1/60 second and not zero.
  double previousStart = frameStart - 1.0 / 60.0;
  for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    window.PumpEvents(input);
    if (Application::isQuitRequested()) break;
    // Measured from start to start, so it includes the last frame's work and sleep. After a stall
    // of 0.25 seconds the game advances by 0.1, while the frame-time record gets the full value.
    const double real = frameStart - previousStart;
    engine.Step(static_cast<float>(std::clamp(real, 0.0, static_cast<double>(kMaxFrameSeconds))));
    if (Application::isQuitRequested()) break;
    const double workEnd = Now();
    window.frameTimes().Record(real, workEnd - frameStart);
    const double wait = pacer.WaitBeforeNextFrame(workEnd, window.PacingRate());
    if (wait > 0) SDL_Delay(static_cast<Uint32>(std::floor(wait * 1000.0)));
    previousStart = frameStart;
    frameStart = Now();
  }
  // The mixer is destroyed with sound on return, but the host lives on, so its audio system has to
  // let go of the pointer first.
  audio.SetOutput(nullptr);
  Platform::SetUrlOpener(nullptr);
  return 0;
}

}  // namespace engine::sdl
