/*
 * Keeps a short list of the sizes one picture is shown at, and makes a scaled copy once a size
 * proves steady. A first request only records the size; a request in the following frame makes the
 * copy, and later ones reuse it. Entries do not record which picture they came from, so an
 * instance must be given the same picture on every call.
 */
#include "engine/backend/sdl/scaled_copies.hpp"

#include <algorithm>

namespace engine::sdl {
namespace {

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

SDL_Texture* ScaledCopies::Get(SDL_Renderer* renderer, SDL_Texture* picture, const SDL_Rect& source,
                               int width, int height, std::uint64_t frame) {
  if (width <= 0 || height <= 0 || width > source.w || height > source.h ||
      (width == source.w && height == source.h))
    return nullptr;
  // Frame numbers must not run backwards: the subtraction is unsigned, so a smaller `frame` would
  // wrap to a huge age and drop the entry.
  std::erase_if(entries_, [&](const Entry& e) { return frame - e.lastUsed > kKeepFrames; });
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.width == width && e.height == height && SameRect(e.source, source);
  });
  if (it == entries_.end()) {
    // With the list full, the size unused for longest makes room, along with any copy it holds.
    if (entries_.size() >= kMaxSizes)
      entries_.erase(
          std::min_element(entries_.begin(), entries_.end(),
                           [](const Entry& a, const Entry& b) { return a.lastUsed < b.lastUsed; }));
    entries_.push_back(Entry{source, width, height, frame, frame, nullptr});
    return nullptr;
  }
  // Must be read before lastUsed is overwritten. Asked in frames 10 and 11, 10 + 1 >= 11 holds and
  // the copy is made; asked in 10 and 12 it fails, and the copy waits for 13. Two requests within
  // frame 10 do not count as steady, because firstAsked is not below `frame`.
  const bool heldSinceLastFrame = it->lastUsed + 1 >= frame;
  it->lastUsed = frame;
  // A failed copy leaves the entry null, so the next steady frame tries again.
  if (!it->copy && heldSinceLastFrame && it->firstAsked < frame &&
      SDL_RenderTargetSupported(renderer))
    it->copy = MakeCopy(renderer, picture, source, width, height);
  return it->copy.get();
}

std::size_t ScaledCopies::size() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                [](const Entry& e) { return e.copy != nullptr; }));
}

TexturePtr ScaledCopies::MakeCopy(SDL_Renderer* renderer, SDL_Texture* picture,
                                  const SDL_Rect& source, int width, int height) {
  Uint32 format = 0;
  if (SDL_QueryTexture(picture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
  TexturePtr copy(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height));
  if (!copy) return nullptr;
  // The picture's own pixels, alpha included, scaled as drawing it would scale them; the
  // copy then blends and tints as the picture would.
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(picture, &blend);
  // Without blending, the picture's pixels replace whatever the new texture holds, alpha included;
  // white and full alpha keep an earlier tint out of the copy.
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(picture, 255, 255, 255);
  SDL_SetTextureAlphaMod(picture, 255);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  bool made = SDL_SetRenderTarget(renderer, copy.get()) == 0;
  made = made && SDL_RenderCopy(renderer, picture, &source, nullptr) == 0;
  // Put back before the result is checked, so a failure also leaves the renderer drawing where it
  // did before.
  SDL_SetRenderTarget(renderer, previous);
  SDL_SetTextureBlendMode(picture, blend);
  if (!made) return nullptr;
  SDL_SetTextureScaleMode(copy.get(), SDL_ScaleModeLinear);
  return copy;
}

}  // namespace engine::sdl
