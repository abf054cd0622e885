/*
 * Draws the current world into a surface in memory and can save the result as a PNG. Each frame
 * first passes through Prepare(), which builds the chain of surface, software renderer and drawer
 * on first use and again when the screen size changes. The draw list is a member reused from frame
 * to frame.
 */
#include "engine/backend/sdl/offscreen_renderer.hpp"

#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"

namespace engine::sdl {

OffscreenRenderer::OffscreenRenderer() = default;

OffscreenRenderer::~OffscreenRenderer() {
  // Textures belong to the renderer, the renderer draws into the surface.
  drawer_.reset();
  renderer_.reset();
  surface_.reset();
}

Done OffscreenRenderer::Prepare(int width, int height) {
  if (!fonts_) fonts_ = std::make_unique<FontLibrary>();
  if (surface_ && surface_->w == width && surface_->h == height) return Done::Success();
  // The old chain is taken down from its user end before the surface is replaced, as in the
  // destructor. The fonts do not depend on the size and stay loaded.
  drawer_.reset();
  renderer_.reset();
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
  if (!surface_)
    return Done::Failed(std::string("cannot make an off-screen picture: ") + SDL_GetError());
  renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!renderer_)
    return Done::Failed(std::string("cannot make a software renderer: ") + SDL_GetError());
  drawer_ = std::make_unique<DrawListRenderer>(renderer_.get(), *fonts_);
  return Done::Success();
}

Done OffscreenRenderer::RenderFrame() {
  World* world = World::Current();
  if (!world) return Done::Failed("no game is running");
  if (Done prepared = Prepare(Screen::width(), Screen::height()); !prepared) return prepared;
  BuildDrawList(*world, list_);
  drawer_->Draw(list_);
  SDL_RenderPresent(renderer_.get());
  return Done::Success();
}

// Renders a new frame first, so the file shows the world as it is now, not as last drawn; if that
// fails, nothing is saved.
Done OffscreenRenderer::Screenshot(const std::filesystem::path& path) {
  if (Done rendered = RenderFrame(); !rendered) return rendered;
  return drawer_->SavePng(path);
}

}  // namespace engine::sdl
