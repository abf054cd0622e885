#include "engine/backend/sdl/desktop_loop.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/backend/sdl/audio_device.hpp"
#include "engine/backend/sdl/frame_pacer.hpp"
#include "engine/core/application.hpp"
#include "engine/platform/platform.hpp"

namespace engine::sdl {
namespace {

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int RunDesktop(Engine& engine, InputSystem& input, AudioSystem& audio,
               const DesktopOptions& options) {
  DesktopWindow window(engine, options.window);
  if (!window.ok()) return 1;
  Platform::SetDeviceModel("desktop");
  AudioDevice sound;
  audio.SetOutput(sound.mixer());
  if (!options.firstScene.empty()) engine.LoadSceneNow(options.firstScene);
  FramePacer pacer;
  double frameStart = Now();
  double previousStart = frameStart - 1.0 / 60.0;
  for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    window.PumpEvents(input);
    if (Application::isQuitRequested()) break;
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
  audio.SetOutput(nullptr);
  return 0;
}

}  // namespace engine::sdl
