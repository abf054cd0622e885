/*
 * Turns UTF-8 text into one picture of white glyphs. RasterizeText splits the text at line feeds,
 * Layout wraps each line to the style's width, and RenderLine draws each wrapped line as pieces,
 * one per stretch that shares a face. The pieces are merged into a picture sized from the finished
 * lines, so all lines are rendered before the picture is created. Measuring and drawing both start
 * from Layout::Runs, so wrapping works with the same split into faces as the drawing.
 */
#include "engine/backend/sdl/text_rasterizer.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/backend/sdl/utf8.hpp"
#include "engine/core/log.hpp"

namespace engine::sdl {
namespace {

// A stretch of one line drawn with one face.
struct Run {
  TTF_Font* font = nullptr;
  std::string utf8;
};

// Keeps references to the library and the style, so both must outlive it.
class Layout {
 public:
  Layout(FontLibrary& fonts, const TextStyle& style) : fonts_(fonts), style_(style) {}

  // Starts a new run whenever the face changes: two letters from face 0, one from face 2 and
  // another from face 0 give three runs. A layout-only code point stays with the current face, so
  // it does not split a run; at the start of a line there is none yet and FaceFor decides.
  std::vector<Run> Runs(std::u32string_view line) {
    std::vector<Run> runs;
    int current = -1;
    std::u32string pending;
    // When the face has no font at this size the stretch is dropped, and then takes no width
    // either. The first face change finds `pending` empty, so Font is not asked for face -1.
    auto flush = [&] {
      if (pending.empty()) return;
      if (TTF_Font* font = fonts_.Font(current, style_.pixelSize, style_.bold))
        runs.push_back({font, EncodeUtf8(pending)});
      pending.clear();
    };
    for (char32_t cp : line) {
      int face =
          FontLibrary::IsLayoutOnly(cp) && current >= 0 ? current : fonts_.FaceFor(cp, style_.bold);
      if (face < 0) face = 0;  // the main face draws its missing-glyph box
      if (face != current) {
        flush();
        current = face;
      }
      pending.push_back(cp);
    }
    flush();
    return runs;
  }

  int Width(std::u32string_view line) {
    int total = 0;
    for (const Run& run : Runs(line)) {
      int w = 0, h = 0;
      if (TTF_SizeUTF8(run.font, run.utf8.c_str(), &w, &h) == 0) total += w;
    }
    return total;
  }

  // Greedy word wrap; a word wider than the whole width is broken between characters.
  std::vector<std::u32string> Wrap(const std::u32string& line) {
    // Without wrapping the line is returned untouched, trailing spaces included.
    if (style_.wrapWidth <= 0) return {line};
    std::vector<std::u32string> out;
    std::u32string current;
    std::size_t i = 0;
    while (i < line.size()) {
      // A word carries the spaces before it: "ab  cd" splits into "ab" and "  cd", so joining
      // words restores the original spacing.
      std::size_t end = i;
      while (end < line.size() && line[end] == ' ') ++end;
      while (end < line.size() && line[end] != ' ') ++end;
      const std::u32string word = line.substr(i, end - i);
      i = end;
      // The joined text is measured afresh, because kerning can make it differ from the sum of its
      // parts. A first word is accepted at any width and broken up below.
      if (current.empty() || Width(current + word) <= style_.wrapWidth) {
        current += word;
      } else {
        out.push_back(TrimEnd(current));
        // A new line loses the spaces it was broken at. For a word of spaces alone the search
        // gives npos, which the minimum turns into an empty remainder instead of an exception.
        current = word.substr(std::min(word.find_first_not_of(U' '), word.size()));
      }
      // Each pass removes at least one character, so the loop ends even if a single glyph is wider
      // than wrapWidth. The remainder stays in `current`, where later words can join it.
      while (current.size() > 1 && Width(current) > style_.wrapWidth) {
        std::size_t fits = current.size() - 1;
        while (fits > 1 && Width(current.substr(0, fits)) > style_.wrapWidth) --fits;
        out.push_back(current.substr(0, fits));
        current.erase(0, fits);
      }
    }
    // An empty input line still yields one empty entry, which keeps blank lines in the picture.
    out.push_back(TrimEnd(current));
    return out;
  }

 private:
  static std::u32string TrimEnd(std::u32string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  FontLibrary& fonts_;
  const TextStyle& style_;
};

// The lines of the text with control characters other than line feeds removed.
std::vector<std::u32string> ExplicitLines(std::string_view utf8) {
  // Starts with one line, so "" gives one empty line and "a\n" gives two.
  std::vector<std::u32string> lines(1);
  for (char32_t cp : DecodeUtf8(utf8)) {
    if (cp == '\n') {
      lines.emplace_back();
    } else if (cp == '\t') {
      lines.back().push_back(' ');
    } else if (cp >= 0x20 && cp != 0x7F) {
      lines.back().push_back(cp);
    }
  }
  return lines;
}

// Takes ownership of the surface. MergeCoverage reads pixels as 32-bit values with alpha in the
// top byte, hence the conversion; null means that rendering or conversion failed.
SurfacePtr AsArgb(SDL_Surface* surface) {
  SurfacePtr owned(surface);
  if (!owned || owned->format->format == SDL_PIXELFORMAT_ARGB8888) return owned;
  return SurfacePtr(SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// Glyphs are all white, so combining two pictures only needs the larger coverage.
void MergeCoverage(SDL_Surface& into, const SDL_Surface& glyphs, int x, int y) {
  for (int row = 0; row < glyphs.h; ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= into.h) continue;
    // Rows are found through the pitch, in bytes, since a row may be padded beyond its pixels.
    const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs.pixels) +
                                                      row * glyphs.pitch);
    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(into.pixels) + ty * into.pitch);
    for (int col = 0; col < glyphs.w; ++col) {
      const int tx = x + col;
      if (tx < 0 || tx >= into.w) continue;
      // Alphas 0x80 and 0x40 give 0x80FFFFFF, whichever was drawn first.
      const Uint32 a = std::max(src[col] >> 24, dst[tx] >> 24);
      dst[tx] = (a << 24) | 0x00FFFFFFu;
    }
  }
}

struct RenderedLine {
  std::vector<std::pair<SurfacePtr, int>> pieces;  // picture and its offset below the top
  int width = 0;
  int height = 0;
};

// Puts all runs on one baseline: with a main ascent of 30 and another face's of 36, main-face
// pieces start 6 pixels down. Starting from the main font's measures gives an empty line its
// normal height.
RenderedLine RenderLine(Layout& layout, std::u32string_view line, TTF_Font* mainFont) {
  RenderedLine out;
  int ascent = TTF_FontAscent(mainFont);
  // SDL_ttf reports the descent as a negative number below the baseline.
  int descent = -TTF_FontDescent(mainFont);
  std::vector<Run> runs = layout.Runs(line);
  for (const Run& run : runs) {
    ascent = std::max(ascent, TTF_FontAscent(run.font));
    descent = std::max(descent, -TTF_FontDescent(run.font));
  }
  out.height = std::max(TTF_FontLineSkip(mainFont), ascent + descent);
  for (const Run& run : runs) {
    SurfacePtr glyphs =
        AsArgb(TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), {255, 255, 255, 255}));
    if (!glyphs) {
      Log::Warning(std::string("cannot draw text \"") + run.utf8 + "\": " + TTF_GetError());
      continue;
    }
    const int top = ascent - TTF_FontAscent(run.font);
    // Must come before the move below, which leaves `glyphs` empty.
    out.width += glyphs->w;
    out.pieces.emplace_back(std::move(glyphs), top);
  }
  return out;
}

}  // namespace

SurfacePtr RasterizeText(FontLibrary& fonts, std::string_view utf8, const TextStyle& style) {
  if (!fonts.ok()) return nullptr;
  TTF_Font* mainFont = fonts.Font(0, style.pixelSize, style.bold);
  if (!mainFont) return nullptr;
  Layout layout(fonts, style);
  std::vector<RenderedLine> lines;
  bool anyInk = false;
  for (const std::u32string& explicitLine : ExplicitLines(utf8)) {
    for (const std::u32string& line : layout.Wrap(explicitLine)) {
      // Text made only of layout-only code points yields no picture, although its lines have been
      // laid out.
      anyInk = anyInk || std::any_of(line.begin(), line.end(),
                                     [](char32_t cp) { return !FontLibrary::IsLayoutOnly(cp); });
      lines.push_back(RenderLine(layout, line, mainFont));
    }
  }
  if (!anyInk) return nullptr;

  // The minimum of 1 keeps a valid size even if no run could be drawn.
  int width = 1, height = 0;
  for (const RenderedLine& line : lines) {
    width = std::max(width, line.width);
    height += line.height;
  }
  SurfacePtr picture(
      SDL_CreateRGBSurfaceWithFormat(0, width, std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888));
  if (!picture) return nullptr;
  // Transparent white rather than black, so that filtering a scaled picture does not darken glyph
  // edges.
  SDL_FillRect(picture.get(), nullptr, 0x00FFFFFFu);
  int y = 0;
  for (const RenderedLine& line : lines) {
    int x = 0;
    // No line is wider than `width`, so x is not negative. In a picture of 100, a centred line of
    // 61 starts at 19.
    if (style.alignment == Text::Align::Center) x = (width - line.width) / 2;
    if (style.alignment == Text::Align::Right) x = width - line.width;
    for (const auto& [glyphs, top] : line.pieces) {
      MergeCoverage(*picture, *glyphs, x, y + top);
      x += glyphs->w;
    }
    y += line.height;
  }
  return picture;
}

}  // namespace engine::sdl
