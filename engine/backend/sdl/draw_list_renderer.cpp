/*
 * Turns a draw list into SDL calls, in list order, over textures cached by picture file, pixel
 * source and text. Quads, and texts once rasterized, meet in AddQuad, which tries the cheap
 * rectangle paths, CopyPicture or FillRect, and falls back to two triangles; meshes go straight to
 * SDL as triangles. List coordinates count y upwards while SDL counts downwards, so each path
 * flips y with the output height that Draw measures first. Draw also advances the frame number by
 * which the caches drop unused textures. SavePng reads back what was drawn, so it must run while
 * that target is still current.
 */
#include "engine/backend/sdl/draw_list_renderer.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <system_error>

#include "engine/backend/sdl/quad_placement.hpp"
#include "engine/backend/sdl/text_rasterizer.hpp"
#include "engine/core/log.hpp"

namespace engine::sdl {
namespace {

// The size of what is drawn into: the target picture when one is set, else the output.
int DrawingSize(SDL_Renderer* renderer, int& w, int& h) {
  if (SDL_Texture* target = SDL_GetRenderTarget(renderer))
    return SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
  return SDL_GetRendererOutputSize(renderer, &w, &h);
}

// Frames an unused texture is kept: pictures of a scene for a while after it is left,
// texts only briefly, since a changing text makes a new picture every change, and pixels
// of a source that is no longer shown.
constexpr std::uint64_t kSpriteKeepFrames = 600;
constexpr std::uint64_t kTextKeepFrames = 120;
constexpr std::uint64_t kPixelsKeepFrames = 120;

// Rounds to the nearest step after clamping: 0.5 becomes 127.5 and then 128, and 1.0 is exactly
// 255, the value the opacity tests look for.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Expects a vector of unit length. Text running leftwards, upside down, does not count as aligned.
bool IsAxisAligned(Vec2 across) { return std::abs(across.y) < 1e-4f && across.x > 0; }

// True when no pixel of the picture (32-bit, alpha in its format) lets anything through.
bool EveryPixelOpaque(const SDL_Surface& surface) {
  // A format without alpha bits cannot let anything through.
  if (!surface.format->Amask) return true;
  const Uint32 mask = surface.format->Amask;
  const auto* rows = static_cast<const Uint8*>(surface.pixels);
  for (int y = 0; y < surface.h; ++y) {
    // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond the width.
    const auto* row =
        reinterpret_cast<const Uint32*>(rows + static_cast<std::ptrdiff_t>(y) * surface.pitch);
    for (int x = 0; x < surface.w; ++x)
      if ((row[x] & mask) != mask) return false;
  }
  return true;
}

}  // namespace

std::size_t DrawListRenderer::TextKeyHash::operator()(const TextKey& k) const {
  std::size_t h = std::hash<std::string>{}(k.text);
  // Multiplying before each xor makes a field's position count, so swapping two values, such as a
  // size of 24 and a width of 30, generally gives another hash.
  for (const std::size_t part :
       {static_cast<std::size_t>(k.pixelSize), static_cast<std::size_t>(k.wrapWidth),
        static_cast<std::size_t>(k.alignment), static_cast<std::size_t>(k.bold),
        static_cast<std::size_t>(k.maxHeight), static_cast<std::size_t>(k.minPixelSize)})
    h = h * 1099511628211u ^ part;
  return h;
}

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts) {
  // Only a software renderer uses the prescaled copies in CopyPicture. If the renderer cannot be
  // queried it is treated as accelerated.
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

std::size_t DrawListRenderer::scaledCopies() const {
  std::size_t count = 0;
  sprites_.ForEach([&](const SpritePicture& picture) { count += picture.scaled.size(); });
  return count;
}

void DrawListRenderer::Draw(const DrawList& list) {
  // Counted first, so everything fetched during this call carries the new number. Ages are
  // therefore counted in Draw calls, not in time: a still screen that is not redrawn does not age
  // its textures.
  ++frame_;
  int w = 0, h = 0;
  DrawingSize(renderer_, w, h);
  outputWidth_ = static_cast<float>(w);
  outputHeight_ = static_cast<float>(h);
  // A full-screen opaque picture first (a scene's backdrop) leaves nothing of the clear.
  if (list.commands.empty() || !CoversOutput(list.commands.front(), w, h)) {
    // The background's own alpha is ignored, as the clear is always solid.
    const SDL_Color bg = ToSdl(list.background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
  }
  // This mode governs plain filled rectangles. Textures carry a blend mode of their own.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const DrawCommand& command : list.commands)
    std::visit([this](const auto& c) { Add(c); }, command);
  // Sweeping waits until the list is done, so no texture is dropped while a command is still using
  // it.
  sprites_.Sweep(frame_, kSpriteKeepFrames);
  texts_.Sweep(frame_, kTextKeepFrames);
  pixels_.Sweep(frame_, kPixelsKeepFrames);
}

bool DrawListRenderer::CoversOutput(const DrawCommand& command, int width, int height) {
  // Answers true only if the quad will overwrite every output pixel. Each doubtful case answers
  // false, which costs just a clear, whereas a wrong true would leave old pixels showing.
  const auto* quad = std::get_if<DrawQuad>(&command);
  if (!quad || !quad->sprite || ToSdl(quad->color).a != 255) return false;
  const SpritePicture& picture = SpriteTexture(*quad->sprite);
  if (!picture.texture || !picture.opaque) return false;
  Quad screen = quad->corners;
  for (Vec2& p : screen) p.y = outputHeight_ - p.y;
  const std::optional<RectPlacement> rect = PlaceAsRect(screen, quad->uv);
  if (!rect || std::abs(rect->angleDegrees) >= 1e-3 || rect->flipX || rect->flipY) return false;
  int tw = 0, th = 0;
  if (SDL_QueryTexture(picture.texture.get(), nullptr, nullptr, &tw, &th) != 0) return false;
  // The same whole pixels the copy will fill, as CopyPicture reckons them.
  if (std::lround(rect->u1 * static_cast<float>(tw)) <=
          std::lround(rect->u0 * static_cast<float>(tw)) ||
      std::lround(rect->v1 * static_cast<float>(th)) <=
          std::lround(rect->v0 * static_cast<float>(th)))
    return false;
  // The edges are cut to whole pixels before comparing. On an output 1920 wide, a picture centred
  // at 960 and 1919.5 wide starts at 0.25, cut to 0, and is 1919 wide after cutting, so it does
  // not cover.
  const auto left = static_cast<int>(rect->centre.x - rect->width / 2);
  const auto top = static_cast<int>(rect->centre.y - rect->height / 2);
  return left <= 0 && top <= 0 && left + static_cast<int>(rect->width) >= width &&
         top + static_cast<int>(rect->height) >= height;
}

void DrawListRenderer::Add(const DrawQuad& quad) {
  SDL_Texture* texture = nullptr;
  SpritePicture* sprite = nullptr;
  if (quad.sprite) {
    sprite = &SpriteTexture(*quad.sprite);
    texture = sprite->texture.get();  // a picture that cannot load shows its colour
  } else if (quad.pixels) {
    texture = PixelsTexture(*quad.pixels, quad.pixelsId);
    if (!texture) return;  // a solid block would hide what lies below
  }
  // With neither sprite nor pixels the texture is null and the quad is a plain block of its
  // colour. The sprite goes along only with a loaded texture, since its opacity and scaled copies
  // mean nothing without one.
  AddQuad(texture, quad.corners, quad.uv, quad.color, texture ? sprite : nullptr);
}

void DrawListRenderer::Add(const DrawMesh& mesh) {
  if (mesh.vertices.empty()) return;
  SDL_Texture* texture = nullptr;
  if (mesh.texture) {
    texture = SpriteTexture(*mesh.texture).texture.get();
    if (texture) {
      // The vertex colours carry the light; the texture's own tint is left from a copy.
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(texture, 255);
    }
  }
  // The buffer is a member, so its storage is reused from mesh to mesh.
  meshVertices_.clear();
  meshVertices_.reserve(mesh.vertices.size());
  for (const MeshVertex& v : mesh.vertices)
    meshVertices_.push_back(
        {{v.position.x, outputHeight_ - v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
  // No index list is given, so every three vertices in a row form one triangle.
  Report(SDL_RenderGeometry(renderer_, texture, meshVertices_.data(),
                            static_cast<int>(meshVertices_.size()), nullptr, 0));
}

void DrawListRenderer::Add(const DrawText& text) {
  const Quad& c = text.corners;
  // Corner 0 is where the text box starts, corner 3 lies along the line of text and corner 1 lies
  // above. The two differences give the box's size and its turned axes.
  Vec2 across = c[3] - c[0], up = c[1] - c[0];
  const float width = across.Length(), height = up.Length();
  // A box without width or height still needs directions: across falls back to the x axis, and up
  // to across turned a quarter counterclockwise.
  across = width > 0 ? across / width : Vec2{1, 0};
  up = height > 0 ? up / height : Vec2{-across.y, across.x};
  const float scale = text.scale > 0 ? text.scale : 1;

  // The key describes the picture before scaling, so the wrap width is divided by the scale: a box
  // 301 wide at scale 2 wraps at 150. Rounding the size lets nearly equal sizes share one texture.
  TextKey key{text.text, static_cast<int>(std::lround(text.pixelSize)),
              width > 0 ? static_cast<int>(std::floor(width / scale)) : 0, text.alignment,
              text.bold};
  // The height enters the key only when the text may shrink. Otherwise a box that merely changes
  // height keeps using the same picture.
  if (text.minPixelSize > 0) {
    key.maxHeight = std::max(1, static_cast<int>(std::floor(height / scale)));
    key.minPixelSize = std::max(1, static_cast<int>(std::lround(text.minPixelSize)));
  }
  const TextPicture& picture = TextTexture(key);
  if (!picture.texture) return;

  const float w = static_cast<float>(picture.width) * scale;
  const float h = static_cast<float>(picture.height) * scale;
  // In a box 300 wide, a text 100 wide starts at 0, 100 or 200 for left, centre and right. A
  // centred text wider than its box gets a negative start and overhangs equally on both sides.
  // Vertically it is always centred.
  float x = 0;
  if (text.alignment == Text::Align::Center) x = (width - w) / 2;
  if (text.alignment == Text::Align::Right) x = width - w;
  Vec2 origin = c[0] + across * x + up * ((height - h) / 2);
  // Glyphs drawn at their own size stay sharp only on whole pixels.
  if (IsAxisAligned(across) && std::abs(scale - 1) < 1e-3f)
    origin = {std::round(origin.x), std::round(origin.y)};
  const Quad corners{origin, origin + up * h, origin + up * h + across * w, origin + across * w};
  AddQuad(picture.texture.get(), corners, DrawQuad{}.uv, text.color);
}

void DrawListRenderer::AddQuad(SDL_Texture* texture, const Quad& corners, const Quad& uv,
                               Color color, SpritePicture* sprite) {
  Quad screen = corners;
  for (Vec2& p : screen) p.y = outputHeight_ - p.y;  // SDL counts y from the top
  const SDL_Color tint = ToSdl(color);
  if (const std::optional<RectPlacement> rect = PlaceAsRect(screen, uv)) {
    // Either path returns false when it cannot draw the shape, and the triangles below then take
    // over.
    if (texture ? CopyPicture(texture, *rect, tint, sprite) : FillRect(*rect, tint)) return;
  }
  DrawTriangles(texture, screen, uv, tint);
}

namespace {

// Leaves of an upright copy only the whole source pixels that fall on the output, with the
// target that exactly holds them: a picture larger than the screen (a backdrop covering a
// screen of another shape) costs what is seen, not what is cropped.
void KeepOnOutput(SDL_Rect& source, SDL_FRect& target, float outputWidth, float outputHeight) {
  // Leaving here also keeps the divisions below away from zero.
  if (source.w <= 0 || source.h <= 0 || target.w <= 0 || target.h <= 0) return;
  const float sx = target.w / static_cast<float>(source.w);
  const float sy = target.h / static_cast<float>(source.h);
  // Rounding down keeps a source pixel that is partly visible. With 5 output pixels outside at
  // scale 2, 2.5 becomes 2, so the target starts at -1 and no gap opens at the edge. An edge
  // inside the output gives a negative value, clamped to 0.
  const auto cut = [](float outside, float scale, int limit) {
    return std::clamp(static_cast<int>(std::floor(outside / scale)), 0, limit);
  };
  const int left = cut(-target.x, sx, source.w);
  // For an output 1600 wide and a 2000 wide picture placed at -200 in its own size, left and right
  // are both 200, leaving 1600 source pixels placed at 0.
  const int right = cut(target.x + target.w - outputWidth, sx, source.w - left);
  const int top = cut(-target.y, sy, source.h);
  const int bottom = cut(target.y + target.h - outputHeight, sy, source.h - top);
  if (left + right >= source.w || top + bottom >= source.h) return;  // SDL leaves it out
  // The source must be cut first, because the target's new size is worked out from what remains of
  // it.
  source = {source.x + left, source.y + top, source.w - left - right, source.h - top - bottom};
  target = {target.x + static_cast<float>(left) * sx, target.y + static_cast<float>(top) * sy,
            static_cast<float>(source.w) * sx, static_cast<float>(source.h) * sy};
}

}  // namespace

// Returns false only when the texture cannot be queried. An empty piece or a reported SDL failure
// still counts as handled, so AddQuad does not draw it a second time.
bool DrawListRenderer::CopyPicture(SDL_Texture* texture, const RectPlacement& rect, SDL_Color tint,
                                   SpritePicture* sprite) {
  int tw = 0, th = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
  // Texture fractions become whole source pixels: 0.25 of a picture 256 wide is column 64.
  // CoversOutput has to round the same way.
  const auto x0 = static_cast<int>(std::lround(rect.u0 * static_cast<float>(tw)));
  const auto y0 = static_cast<int>(std::lround(rect.v0 * static_cast<float>(th)));
  const auto x1 = static_cast<int>(std::lround(rect.u1 * static_cast<float>(tw)));
  const auto y1 = static_cast<int>(std::lround(rect.v1 * static_cast<float>(th)));
  if (x1 <= x0 || y1 <= y0) return true;  // nothing of the picture is shown
  SDL_Rect source{x0, y0, x1 - x0, y1 - y0};
  SDL_FRect target{rect.centre.x - rect.width / 2, rect.centre.y - rect.height / 2, rect.width,
                   rect.height};
  const int flip = (rect.flipX ? SDL_FLIP_HORIZONTAL : 0) | (rect.flipY ? SDL_FLIP_VERTICAL : 0);
  // An angle this small is taken as none, so the picture keeps the upright path with its cropping,
  // scaled copies and unblended drawing.
  const double angle = std::abs(rect.angleDegrees) < 1e-3 ? 0 : rect.angleDegrees;
  const bool upright = angle == 0 && flip == 0;
  // Turned pictures leave see-through corners, which only blending keeps.
  const bool covers = upright && tint.a == 255 && sprite && sprite->opaque;
  if (upright) KeepOnOutput(source, target, outputWidth_, outputHeight_);
  if (upright && sprite && software_) {
    // Software drawing places copies on whole pixels, cutting the size's fraction off.
    const int w = static_cast<int>(target.w), h = static_cast<int>(target.h);
    // The copy holds just the cropped source at its final size, so it is drawn from 0, 0 at
    // exactly w by h, with no further scaling. Without a copy, the original texture is scaled as
    // usual.
    if (SDL_Texture* copy = sprite->scaled.Get(renderer_, texture, source, w, h, frame_)) {
      texture = copy;
      source = {0, 0, w, h};
      target.w = static_cast<float>(w);
      target.h = static_cast<float>(h);
    }
  }
  // Blend mode and tint stay with a texture between draws, and several quads may share one, so
  // they are set before each copy.
  SDL_SetTextureBlendMode(texture, covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  const int result = upright ? SDL_RenderCopyF(renderer_, texture, &source, &target)
                             : SDL_RenderCopyExF(renderer_, texture, &source, &target, angle,
                                                 nullptr, static_cast<SDL_RendererFlip>(flip));
  Report(result);
  return true;
}

bool DrawListRenderer::FillRect(const RectPlacement& rect, SDL_Color tint) {
  // Only upright rectangles (a quarter turn swaps the sides); turned ones go as triangles.
  const double turns = rect.angleDegrees / 90.0;
  // The tolerance is in quarter turns, about 0.009 degrees.
  if (std::abs(turns - std::round(turns)) > 1e-4) return false;
  // A box 40x10 turned by 90 degrees is filled as 10x40 about the same centre. At 180 degrees the
  // sides stay as they are. A turn of -270 gives a remainder of -1, which also counts as sideways.
  const bool sideways = static_cast<long>(std::lround(turns)) % 2 != 0;
  const float w = sideways ? rect.height : rect.width, h = sideways ? rect.width : rect.height;
  const SDL_FRect box{rect.centre.x - w / 2, rect.centre.y - h / 2, w, h};
  SDL_SetRenderDrawColor(renderer_, tint.r, tint.g, tint.b, tint.a);
  Report(SDL_RenderFillRectF(renderer_, &box));
  return true;
}

void DrawListRenderer::DrawTriangles(SDL_Texture* texture, const Quad& screen, const Quad& uv,
                                     SDL_Color tint) {
  // A picture copied without blending before still blends when drawn as triangles.
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_Vertex vertices[4];
  for (std::size_t i = 0; i < 4; ++i)
    vertices[i] = {{screen[i].x, screen[i].y}, tint, {uv[i].x, uv[i].y}};
  // Both triangles share the diagonal from corner 0 to corner 2, so together they fill the quad.
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  Report(SDL_RenderGeometry(renderer_, texture, vertices, 4, kIndices, 6));
}

void DrawListRenderer::Report(int sdlResult) {
  // All drawing failures share one entry in the set, so only the first is logged. A failure that
  // recurs every frame does not flood the log.
  if (sdlResult != 0 && reportedFailures_.insert("drawing").second)
    Log::Warning(std::string("drawing failed: ") + SDL_GetError());
}

DrawListRenderer::SpritePicture& DrawListRenderer::SpriteTexture(const Sprite& sprite) {
  const std::string file = sprite.file.string();
  return sprites_.Get(file, frame_, [&]() -> SpritePicture {
    SurfacePtr loaded(IMG_Load(file.c_str()));
    // One 32-bit format for every picture: SDL's software triangle drawing
    // misreads 24-bit pictures (the kitchen wall is one).
    SurfacePtr surface(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0)
                              : nullptr);
    TexturePtr texture(surface ? SDL_CreateTextureFromSurface(renderer_, surface.get()) : nullptr);
    if (!texture) {
      // Drawn as its colour alone; said once, not every frame.
      if (reportedFailures_.insert(file).second)
        Log::Warning("cannot load picture " + file + ": " + IMG_GetError());
      return {};
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    // Opacity is read from the converted surface, which is still alive here. A source without
    // alpha was given full alpha by the conversion, so it counts as opaque.
    return SpritePicture{std::move(texture), EveryPixelOpaque(*surface), {}};
  });
}

SDL_Texture* DrawListRenderer::PixelsTexture(const PixelSource& pixels, ObjectId id) {
  // The index fills the upper half and the generation the lower: index 3 with generation 2 gives
  // 12884901890. An index used again with another generation thus gets its own texture.
  const std::uint64_t key = (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
  const int w = pixels.PixelWidth(), h = pixels.PixelHeight();
  PixelPicture& picture = pixels_.Get(key, frame_, [] { return PixelPicture{}; });
  // A texture's size is fixed once made, so a changed size needs a new one. Clearing uploaded
  // forces a fill even if the source's version has not moved.
  if (!picture.texture || picture.width != w || picture.height != h) {
    picture.texture.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h));
    picture.width = w;
    picture.height = h;
    picture.uploaded = false;
    if (!picture.texture) {
      Report(-1);
      return nullptr;
    }
    SDL_SetTextureBlendMode(picture.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(picture.texture.get(), SDL_ScaleModeLinear);
  }
  // Uploaded again only when the pixels changed.
  if (!picture.uploaded || picture.version != pixels.PixelVersion()) {
    // The source must supply rows of exactly four bytes a pixel without padding, as the pitch is w
    // * 4.
    Report(SDL_UpdateTexture(picture.texture.get(), nullptr, pixels.PixelData(), w * 4));
    picture.version = pixels.PixelVersion();
    picture.uploaded = true;
  }
  return picture.texture.get();
}

const DrawListRenderer::TextPicture& DrawListRenderer::TextTexture(const TextKey& key) {
  return texts_.Get(key, frame_, [&]() -> TextPicture {
    TextStyle style{key.pixelSize, key.bold,      key.alignment,
                    key.wrapWidth, key.maxHeight, key.minPixelSize};
    SurfacePtr surface = RasterizeText(fonts_, key.text, style);
    // An empty picture tells the text's Add to draw nothing.
    if (!surface) return {};
    TextPicture picture;
    picture.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!picture.texture) return {};
    SDL_SetTextureBlendMode(picture.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(picture.texture.get(), SDL_ScaleModeLinear);
    picture.width = surface->w;
    picture.height = surface->h;
    return picture;
  });
}

Done DrawListRenderer::SavePng(const std::filesystem::path& path) {
  int w = 0, h = 0;
  if (DrawingSize(renderer_, w, h) != 0 || w <= 0 || h <= 0)
    return Done::Failed(std::string("no picture to save: ") + SDL_GetError());
  // The saved format has no alpha, so the file is opaque whatever was blended.
  SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24));
  if (!pixels) return Done::Failed(std::string("cannot hold the picture: ") + SDL_GetError());
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, pixels->pixels,
                           pixels->pitch) != 0)
    return Done::Failed(std::string("cannot read the picture back: ") + SDL_GetError());
  // The file is written beside its final name, shot.png as shot.png.partial, and renamed when
  // complete. A failed write therefore leaves an earlier picture at that path untouched.
  std::filesystem::path temporary = path;
  temporary += ".partial";
  if (IMG_SavePNG(pixels.get(), temporary.string().c_str()) != 0) {
    // With an error code the removal does not throw on a file system error, and the write failure
    // stays the one reported.
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return Done::Failed("cannot write " + path.string() + ": " + IMG_GetError());
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    // The text is taken first because the removal overwrites ec.
    const std::string reason = ec.message();
    std::filesystem::remove(temporary, ec);
    return Done::Failed("cannot write " + path.string() + ": " + reason);
  }
  return Done::Success();
}

}  // namespace engine::sdl
