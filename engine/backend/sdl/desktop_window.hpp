#pragma once
// The game's window: landscape, resizable, high-density aware, optionally full screen. It
// turns window events into input, and in each frame's drawing phase draws the world (and
// the frame-time read-out) and presents it, when it differs from what the window shows.
// It opens at a size chosen for the display (FirstWindowSize). The engine's screen is the
// window's pixels (not its points), at any size the window is given; or, for a simulated
// device, the device's own screen, drawn scaled into the window with bars beside it.
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/draw_list_renderer.hpp"
#include "engine/backend/sdl/event_translator.hpp"
#include "engine/backend/sdl/font_library.hpp"
#include "engine/backend/sdl/frame_time_overlay.hpp"
#include "engine/backend/sdl/sdl_handles.hpp"
#include "engine/backend/sdl/window_fit.hpp"
#include "engine/core/engine.hpp"
#include "engine/drawing/draw_list.hpp"
#include "engine/drawing/redraw_decision.hpp"
#include "engine/input/input.hpp"
#include "engine/render/frame_renderer.hpp"

namespace engine::sdl {

struct WindowOptions {
  std::string title;  // the application names its window
  // The proportions the window opens at: the game's screen as start-up set it.
  WindowSize shape = kReferenceWindow;
  // The engine's screen stays `shape` whatever the window's size (a simulated device);
  // otherwise it follows the window's pixels.
  bool keepScreen = false;
  bool fullscreen = false;
  // A PNG under the assets folder for the window's icon (the task bar's, the title's);
  // empty or unreadable: the system's default icon.
  std::string iconFile;
};

class DesktopWindow final : public FrameRenderer, public FrameSystem {
 public:
  DesktopWindow(Engine& engine, const WindowOptions& options);
  ~DesktopWindow() override;

  // False when no window could be opened (the reason is logged).
  [[nodiscard]] bool ok() const { return drawer_ != nullptr; }

  // Hands this frame's window events to the input system; quitting and resizing are acted
  // on here.
  void PumpEvents(InputSystem& input);
  void Render() override;
  Done Screenshot(const std::filesystem::path& path) override;

  [[nodiscard]] FrameTimeOverlay& frameTimes() { return overlay_; }
  [[nodiscard]] SDL_Window* sdlWindow() const { return window_.get(); }
  // Frames drawn and presented so far; frames showing what the window shows are not.
  [[nodiscard]] long framesPresented() const { return framesPresented_; }
  // Frames a second to space frames at: the game's request, or the display's rate when
  // frames wait for the vertical blank.
  [[nodiscard]] int PacingRate() const;

 private:
  void UpdateGeometry();
  void ToggleFullscreen();
  void ApplyVSync();
  // Draws the world where the engine's screen is: the window itself, or the kept screen.
  void DrawWorld();
  void ShowKeptScreen();

  Engine& engine_;
  bool videoStarted_ = false;
  WindowPtr window_;
  RendererPtr renderer_;
  TexturePtr keptScreen_;  // the simulated device's screen, when the screen is kept
  WindowSize keptSize_;
  Rect keptPlacement_;  // where it shows in the window's pixels
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<DrawListRenderer> drawer_;
  DrawList list_;
  RedrawDecision redraw_;
  EventTranslator translator_;
  std::vector<InputEvent> pending_;
  FrameTimeOverlay overlay_;
  int vsync_ = -1;  // what the renderer was last told
  bool vsyncWorks_ = false;
  int refreshRate_ = 60;
  long framesPresented_ = 0;
};

}  // namespace engine::sdl
