#pragma once
// Copies of one picture made ahead at the smaller sizes it is shown at, so that a picture
// held at a steady size is scaled once instead of every frame. A size is copied the second
// frame in a row it is asked for (a picture that shrinks or grows smoothly is left to
// scale as it goes), a few sizes at most are kept, and sizes not shown for a while go.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/backend/sdl/sdl_handles.hpp"

namespace engine::sdl {

class ScaledCopies {
 public:
  // A copy of `source` (a part of `picture`) at `width` x `height` pixels, made by the
  // renderer's own scaling; null while the size is not yet steady (asked for in this frame
  // and the one before), for a size that is not
  // smaller, or when the renderer cannot draw into pictures. Marks the size used in `frame`.
  SDL_Texture* Get(SDL_Renderer* renderer, SDL_Texture* picture, const SDL_Rect& source, int width,
                   int height, std::uint64_t frame);

  [[nodiscard]] std::size_t size() const;

  // At most this many sizes per picture, copies and sizes seen once together.
  static constexpr std::size_t kMaxSizes = 4;
  // Frames a size may go unshown before its copy is dropped.
  static constexpr std::uint64_t kKeepFrames = 120;

 private:
  struct Entry {
    SDL_Rect source{};
    int width = 0, height = 0;
    std::uint64_t firstAsked = 0, lastUsed = 0;
    TexturePtr copy;  // null until the size has been asked for in two frames
  };

  static TexturePtr MakeCopy(SDL_Renderer* renderer, SDL_Texture* picture, const SDL_Rect& source,
                             int width, int height);

  std::vector<Entry> entries_;
};

}  // namespace engine::sdl
