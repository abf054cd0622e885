#pragma once
// Executes a frame's draw list on an SDL renderer, which may draw into a window or into an
// off-screen surface or a target picture: pictures (any rotation, scale and flip), plain colour
// quads, and texts. Rectangles are copied as SDL copies pictures; sheared quads become triangles.
// Textures of pictures and of texts are kept while frames use them. A picture without
// any see-through pixel is copied without blending while it is drawn whole-heartedly
// (fully opaque, upright, unmirrored); in software drawing, a picture held at a smaller
// size is scaled once and its scaled copy drawn after that.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/backend/sdl/font_library.hpp"
#include "engine/backend/sdl/frame_cache.hpp"
#include "engine/backend/sdl/quad_placement.hpp"
#include "engine/backend/sdl/scaled_copies.hpp"
#include "engine/backend/sdl/sdl_handles.hpp"
#include "engine/core/outcome.hpp"
#include "engine/drawing/draw_list.hpp"

namespace engine::sdl {

class DrawListRenderer {
 public:
  DrawListRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
  DrawListRenderer(const DrawListRenderer&) = delete;
  DrawListRenderer& operator=(const DrawListRenderer&) = delete;

  // Clears to the list's background and draws every command; presenting is the caller's.
  void Draw(const DrawList& list);
  // Writes what was drawn last as an RGB PNG, through a temporary file renamed into place.
  Done SavePng(const std::filesystem::path& path);

  [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
  [[nodiscard]] std::size_t cachedTextures() const {
    return sprites_.size() + texts_.size() + pixels_.size();
  }
  // Scaled copies kept, over every picture.
  [[nodiscard]] std::size_t scaledCopies() const;

 private:
  struct TextKey {
    std::string text;
    int pixelSize = 0;
    int wrapWidth = 0;
    Text::Align alignment = Text::Align::Center;
    bool bold = false;
    int maxHeight = 0;  // 0: the text may spill out of its box
    int minPixelSize = 0;
    bool operator==(const TextKey&) const = default;
  };
  struct TextKeyHash {
    std::size_t operator()(const TextKey& k) const;
  };
  struct SpritePicture {
    TexturePtr texture;
    bool opaque = false;  // every pixel of the file fully covers what lies below
    ScaledCopies scaled;
  };
  struct TextPicture {
    TexturePtr texture;
    int width = 0;
    int height = 0;
  };
  struct PixelPicture {
    TexturePtr texture;
    int width = 0;
    int height = 0;
    std::uint64_t version = 0;
    bool uploaded = false;
  };

  // True when `command` is an opaque picture copied over the whole output.
  bool CoversOutput(const DrawCommand& command, int width, int height);
  void Add(const DrawQuad& quad);
  void Add(const DrawText& text);
  void Add(const DrawMesh& mesh);
  void AddQuad(SDL_Texture* texture, const Quad& corners, const Quad& uv, Color color,
               SpritePicture* sprite = nullptr);
  bool CopyPicture(SDL_Texture* texture, const RectPlacement& rect, SDL_Color tint,
                   SpritePicture* sprite);
  bool FillRect(const RectPlacement& rect, SDL_Color tint);
  void DrawTriangles(SDL_Texture* texture, const Quad& screen, const Quad& uv, SDL_Color tint);
  void Report(int sdlResult);
  SpritePicture& SpriteTexture(const Sprite& sprite);
  SDL_Texture* PixelsTexture(const PixelSource& pixels, ObjectId id);
  const TextPicture& TextTexture(const TextKey& key);

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  float outputWidth_ = 0;
  float outputHeight_ = 0;
  std::uint64_t frame_ = 0;
  bool software_ = false;  // scaling costs enough to keep scaled copies
  FrameCache<std::string, SpritePicture> sprites_;
  FrameCache<TextKey, TextPicture, TextKeyHash> texts_;
  FrameCache<std::uint64_t, PixelPicture> pixels_;  // by the pixel source's object id
  std::unordered_set<std::string> reportedFailures_;
  std::vector<SDL_Vertex> meshVertices_;  // kept between frames: no allocation once warm
};

}  // namespace engine::sdl
