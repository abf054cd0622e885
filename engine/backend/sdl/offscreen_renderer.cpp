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

bool OffscreenRenderer::Prepare(int width, int height, std::string* error) {
  auto fail = [&](const std::string& message) {
    if (error) *error = message;
    return false;
  };
  if (!fonts_) fonts_ = std::make_unique<FontLibrary>();
  if (surface_ && surface_->w == width && surface_->h == height) return true;
  drawer_.reset();
  renderer_.reset();
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
  if (!surface_) return fail(std::string("cannot make an off-screen picture: ") + SDL_GetError());
  renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!renderer_) return fail(std::string("cannot make a software renderer: ") + SDL_GetError());
  drawer_ = std::make_unique<DrawListRenderer>(renderer_.get(), *fonts_);
  return true;
}

bool OffscreenRenderer::RenderFrame(std::string* error) {
  World* world = World::Current();
  if (!world) {
    if (error) *error = "no game is running";
    return false;
  }
  if (!Prepare(Screen::width(), Screen::height(), error)) return false;
  BuildDrawList(*world, list_);
  drawer_->Draw(list_);
  SDL_RenderPresent(renderer_.get());
  return true;
}

bool OffscreenRenderer::Screenshot(const std::filesystem::path& path, std::string* error) {
  return RenderFrame(error) && drawer_->SavePng(path, error);
}

}  // namespace engine::sdl
