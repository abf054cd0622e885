#pragma once
// Turns SDL's window events into the engine's input events: mouse and fingers into the
// pointer and touches (SDL counts y down from the top, the engine up from the bottom),
// keys, focus, and minimising as the application pausing.
#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/backend/sdl/window_fit.hpp"
#include "engine/input/input.hpp"

namespace engine::sdl {

// What the window itself has to act on.
struct WindowSignals {
  bool quit = false;
  bool resized = false;
  bool exposed = false;  // the window's picture must be drawn again
  bool toggleFrameTimes = false;
  bool toggleFullscreen = false;  // F11 or Alt+Enter, which the game never sees
};

// Whether a key event is the desktop's fullscreen switch (F11, Alt+Enter).
[[nodiscard]] bool IsFullscreenSwitch(const SDL_KeyboardEvent& key);

[[nodiscard]] std::optional<Key> KeyFor(SDL_Keycode key);

class EventTranslator {
 public:
  // The window's size in SDL's window coordinates (mouse positions) and in pixels, which
  // differ on high-density screens; the engine's screen is the window's pixels.
  void SetGeometry(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
  // Where the engine's screen lies in the window, when it is not simply its pixels.
  void SetMapping(const PointMapping& mapping) { mapping_ = mapping; }
  void Translate(const SDL_Event& event, std::vector<InputEvent>& out, WindowSignals& signals);

 private:
  struct TrackedFinger {
    SDL_FingerID id = 0;
    int slot = 0;  // the engine's finger number: the lowest one free when it touched
    Vec2 position{};
  };

  TrackedFinger* Finger(SDL_FingerID id);
  TrackedFinger& AddFinger(SDL_FingerID id);
  void SetPaused(bool paused, std::vector<InputEvent>& out);
  void ReleaseEverything(std::vector<InputEvent>& out);

  PointMapping mapping_;
  bool mouseHeld_ = false;
  Vec2 mouse_{};
  std::vector<TrackedFinger> fingers_;
  bool paused_ = false;
};

}  // namespace engine::sdl
