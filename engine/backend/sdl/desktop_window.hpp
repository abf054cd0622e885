#pragma once
// The game's window: landscape, resizable, high-density aware, optionally full screen. It
// turns window events into input, and in each frame's drawing phase draws the world (and
// the frame-time read-out) and presents it, when it differs from what the window shows.
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/draw_list_renderer.hpp"
#include "engine/backend/sdl/event_translator.hpp"
#include "engine/backend/sdl/font_library.hpp"
#include "engine/backend/sdl/frame_time_overlay.hpp"
#include "engine/backend/sdl/sdl_handles.hpp"
#include "engine/core/engine.hpp"
#include "engine/drawing/draw_list.hpp"
#include "engine/drawing/redraw_decision.hpp"
#include "engine/input/input.hpp"
#include "engine/render/frame_renderer.hpp"

namespace engine::sdl {

struct WindowOptions {
  std::string title;  // the application names its window
  int width = 1560;   // window size before any high-density scaling
  int height = 720;
  bool fullscreen = false;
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
  // Frames drawn and presented so far; frames showing what the window shows are not.
  [[nodiscard]] long framesPresented() const { return framesPresented_; }
  // Frames a second to space frames at: the game's request, or the display's rate when
  // frames wait for the vertical blank.
  [[nodiscard]] int PacingRate() const;

 private:
  void UpdateGeometry();
  void ApplyVSync();

  Engine& engine_;
  bool videoStarted_ = false;
  WindowPtr window_;
  RendererPtr renderer_;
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
