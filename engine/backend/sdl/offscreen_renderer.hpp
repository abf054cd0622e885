#pragma once
// Draws the world into a picture in memory with SDL's software renderer: no display, no
// window system. Nothing is made until the first frame is asked for, so a headless run
// that never takes a screenshot pays nothing.
#include <memory>

#include "engine/backend/sdl/draw_list_renderer.hpp"
#include "engine/backend/sdl/font_library.hpp"
#include "engine/backend/sdl/sdl_handles.hpp"
#include "engine/core/outcome.hpp"
#include "engine/drawing/draw_list.hpp"
#include "engine/render/frame_renderer.hpp"

namespace engine::sdl {

class OffscreenRenderer final : public FrameRenderer {
 public:
  OffscreenRenderer();
  ~OffscreenRenderer() override;

  // Draws the current world at the current screen size.
  Done RenderFrame();
  Done Screenshot(const std::filesystem::path& path) override;

  // The picture of the last frame drawn; null before the first one.
  [[nodiscard]] const SDL_Surface* surface() const { return surface_.get(); }
  // What draws the frames; null before the first one.
  [[nodiscard]] const DrawListRenderer* drawer() const { return drawer_.get(); }

 private:
  Done Prepare(int width, int height);

  std::unique_ptr<FontLibrary> fonts_;
  SurfacePtr surface_;
  RendererPtr renderer_;
  std::unique_ptr<DrawListRenderer> drawer_;
  DrawList list_;
};

}  // namespace engine::sdl
