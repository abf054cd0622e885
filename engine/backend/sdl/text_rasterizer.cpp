#include "engine/backend/sdl/text_rasterizer.hpp"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/backend/sdl/utf8.hpp"
#include "engine/core/log.hpp"
#include "engine/text/line_wrap.hpp"

namespace engine::sdl {
namespace {

// A stretch of one line drawn with one face.
struct Run {
  TTF_Font* font = nullptr;
  std::string utf8;
};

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
  // Each character is measured once by its advance, each line once as drawn.
  // Only the first `maxLines` lines are laid out.
  std::vector<std::u32string> Wrap(std::u32string_view line, int wrapWidth,
                                   std::size_t maxLines = std::numeric_limits<std::size_t>::max()) {
    if (wrapWidth <= 0) return {std::u32string(line)};
    const std::vector<float> advances = Advances(line);
    const LineMeasure measure{advances, [&](std::size_t begin, std::size_t end) {
                                return static_cast<float>(Width(line.substr(begin, end - begin)));
                              }};
    std::vector<std::u32string> out;
    for (const LineSpan& span : WrapLine(line, static_cast<float>(wrapWidth), measure, maxLines))
      out.emplace_back(line.substr(span.begin, span.end - span.begin));
    return out;
  }

  // How far each code point moves the pen in the face that draws it, kerning included.
  std::vector<float> Advances(std::u32string_view line) {
    std::vector<float> advances;
    advances.reserve(line.size());
    int current = -1;
    TTF_Font* font = nullptr;
    char32_t previous = 0;
    for (char32_t cp : line) {
      int face =
          FontLibrary::IsLayoutOnly(cp) && current >= 0 ? current : fonts_.FaceFor(cp, style_.bold);
      if (face < 0) face = 0;
      if (face != current || !font) {
        font = fonts_.Font(face, style_.pixelSize, style_.bold);
        current = face;
        previous = 0;
      }
      int advance = 0;
      if (font) {
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
        if (TTF_GlyphMetrics32(font, cp, &minX, &maxX, &minY, &maxY, &advance) != 0) advance = 0;
        if (previous != 0) advance += TTF_GetFontKerningSizeGlyphs32(font, previous, cp);
      }
      advances.push_back(static_cast<float>(advance));
      previous = cp;
    }
    return advances;
  }

 private:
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

int LineHeight(Layout& layout, std::u32string_view line, TTF_Font* mainFont, int* ascentOut) {
  int ascent = TTF_FontAscent(mainFont);
  int descent = -TTF_FontDescent(mainFont);
  for (const Run& run : layout.Runs(line)) {
    ascent = std::max(ascent, TTF_FontAscent(run.font));
    descent = std::max(descent, -TTF_FontDescent(run.font));
  }
  if (ascentOut) *ascentOut = ascent;
  return std::max(TTF_FontLineSkip(mainFont), ascent + descent);
}

RenderedLine RenderLine(Layout& layout, std::u32string_view line, TTF_Font* mainFont) {
  RenderedLine out;
  int ascent = 0;
  out.height = LineHeight(layout, line, mainFont, &ascent);
  for (const Run& run : layout.Runs(line)) {
    SurfacePtr glyphs =
        AsArgb(TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), {255, 255, 255, 255}));
    if (!glyphs) {
      Log::Warning(std::string("cannot draw text \"") + run.utf8 + "\": " + TTF_GetError());
      continue;
    }
    const int top = ascent - TTF_FontAscent(run.font);
    out.width += glyphs->w;
    out.pieces.emplace_back(std::move(glyphs), top);
  }
  return out;
}

// The wrapped lines of a text at one size, up to the first that passes `maxHeight`.
struct LaidOut {
  int pixelSize = 0;
  std::vector<std::u32string> lines;
  int height = 0;
  bool overflows = false;  // lines were left out, or the last one kept passes the height
};

LaidOut LayOut(FontLibrary& fonts, const std::vector<std::u32string>& explicitLines,
               TextStyle style, int pixelSize) {
  LaidOut out;
  out.pixelSize = pixelSize;
  style.pixelSize = pixelSize;
  TTF_Font* mainFont = fonts.Font(0, pixelSize, style.bold);
  if (!mainFont) return out;
  Layout layout(fonts, style);
  const int lineSkip = std::max(TTF_FontLineSkip(mainFont), 1);
  for (const std::u32string& explicitLine : explicitLines) {
    // No line is lower than the face's line skip: more than this many cannot show.
    const std::size_t showable =
        style.maxHeight > 0
            ? static_cast<std::size_t>(std::max(style.maxHeight - out.height, 0) / lineSkip) + 1
            : std::numeric_limits<std::size_t>::max();
    for (std::u32string& line : layout.Wrap(explicitLine, style.wrapWidth, showable)) {
      const int height = LineHeight(layout, line, mainFont, nullptr);
      if (style.maxHeight > 0 && out.height + height > style.maxHeight) {
        // The first line is kept even when it alone is too high: its top part shows.
        if (out.lines.empty()) {
          out.lines.push_back(std::move(line));
          out.height += height;
        }
        out.overflows = true;
        return out;
      }
      out.lines.push_back(std::move(line));
      out.height += height;
    }
  }
  return out;
}

// The lines of a text at another size, estimated from its layout at its own size: widths
// and heights grow with the size, so wrapping at `pixelSize` to the width is about wrapping
// at the own size to the width scaled up. No font of another size need be opened for it.
class SizeEstimate {
 public:
  SizeEstimate(FontLibrary& fonts, const std::vector<std::u32string>& explicitLines,
               const TextStyle& style)
      : style_(style) {
    Layout layout(fonts, style);
    TTF_Font* mainFont = fonts.Font(0, style.pixelSize, style.bold);
    for (const std::u32string& line : explicitLines)
      lines_.push_back({line, layout.Advances(line),
                        mainFont ? LineHeight(layout, line, mainFont, nullptr) : 0});
  }

  [[nodiscard]] bool Fits(int pixelSize) const {
    const double grow = static_cast<double>(style_.pixelSize) / pixelSize;
    const auto width = static_cast<float>(style_.wrapWidth * grow);
    const double room = style_.maxHeight * grow;
    double height = 0;
    for (const Line& line : lines_) {
      const std::size_t showable =
          line.height > 0 ? static_cast<std::size_t>((room - height) / line.height) + 1 : 1;
      const std::size_t count =
          style_.wrapWidth > 0
              ? WrapLine(line.text, width, LineMeasure{line.advances, {}}, showable).size()
              : 1;
      height += static_cast<double>(count) * line.height;
      if (height > room) return false;
    }
    return true;
  }

 private:
  struct Line {
    std::u32string_view text;
    std::vector<float> advances;
    int height = 0;
  };
  const TextStyle& style_;
  std::vector<Line> lines_;
};

// The largest size from the style's own down to its smallest at which every line fits
// the height; at the smallest, the lines that fit. The size is found on estimates and
// then laid out for real, a size smaller while the real layout still does not fit.
LaidOut FitToHeight(FontLibrary& fonts, const std::vector<std::u32string>& explicitLines,
                    const TextStyle& style) {
  LaidOut laid = LayOut(fonts, explicitLines, style, style.pixelSize);
  const int smallest = std::clamp(style.minPixelSize, 1, style.pixelSize);
  if (style.maxHeight <= 0 || !laid.overflows || smallest == style.pixelSize) return laid;
  const SizeEstimate estimate(fonts, explicitLines, style);
  int fits = smallest, tooLarge = style.pixelSize;
  while (tooLarge - fits > 1) {
    const int middle = fits + (tooLarge - fits) / 2;
    (estimate.Fits(middle) ? fits : tooLarge) = middle;
  }
  for (int size = fits;; --size) {
    laid = LayOut(fonts, explicitLines, style, size);
    if (!laid.overflows || size <= smallest) return laid;
  }
}

// The last shown line of a text cut short, shortened to end in "…" within the width.
void EndWithEllipsis(FontLibrary& fonts, LaidOut& laid, TextStyle style) {
  if (laid.lines.empty()) return;
  style.pixelSize = laid.pixelSize;
  Layout layout(fonts, style);
  std::u32string& last = laid.lines.back();
  const std::u32string_view ellipsis = U"\u2026";
  const int room = style.wrapWidth > 0 ? style.wrapWidth - layout.Width(ellipsis) : 0;
  if (style.wrapWidth > 0) last = layout.Wrap(last, std::max(room, 1)).front();
  last += ellipsis;
}

}  // namespace

std::vector<std::u32string> WrapText(FontLibrary& fonts, std::string_view utf8,
                                     const TextStyle& style) {
  if (!fonts.ok()) return {};
  Layout layout(fonts, style);
  std::vector<std::u32string> lines;
  for (const std::u32string& explicitLine : ExplicitLines(utf8))
    for (std::u32string& line : layout.Wrap(explicitLine, style.wrapWidth))
      lines.push_back(std::move(line));
  return lines;
}

SurfacePtr RasterizeText(FontLibrary& fonts, std::string_view utf8, const TextStyle& style) {
  if (!fonts.ok()) return nullptr;
  const std::vector<std::u32string> explicitLines = ExplicitLines(utf8);
  LaidOut laid = FitToHeight(fonts, explicitLines, style);
  TTF_Font* mainFont = fonts.Font(0, laid.pixelSize, style.bold);
  if (!mainFont) return nullptr;
  if (laid.overflows) EndWithEllipsis(fonts, laid, style);
  const bool anyInk = std::any_of(laid.lines.begin(), laid.lines.end(), [](const auto& line) {
    return std::any_of(line.begin(), line.end(),
                       [](char32_t cp) { return !FontLibrary::IsLayoutOnly(cp); });
  });
  if (!anyInk) return nullptr;

  TextStyle drawn = style;
  drawn.pixelSize = laid.pixelSize;
  Layout layout(fonts, drawn);
  std::vector<RenderedLine> lines;
  lines.reserve(laid.lines.size());
  for (const std::u32string& line : laid.lines) lines.push_back(RenderLine(layout, line, mainFont));

  int width = 1, height = 0;
  for (const RenderedLine& line : lines) {
    width = std::max(width, line.width);
    height += line.height;
  }
  // A text held to its box is cut at the box's edges: a single glyph wider than the line,
  // or a first line higher than the box, shows only its middle or its top.
  if (style.maxHeight > 0) {
    if (style.wrapWidth > 0) width = std::min(width, style.wrapWidth);
    height = std::min(height, style.maxHeight);
  }
  SurfacePtr picture(
      SDL_CreateRGBSurfaceWithFormat(0, width, std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888));
  if (!picture) return nullptr;
  SDL_FillRect(picture.get(), nullptr, 0x00FFFFFFu);
  int y = 0;
  for (const RenderedLine& line : lines) {
    int x = 0;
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
