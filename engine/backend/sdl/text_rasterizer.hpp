#pragma once
// Lays a text out in lines and draws its glyphs, each with the face that has it, into one
// picture: white glyphs whose coverage is the alpha, so that one picture serves every
// colour the text is tinted with.
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/sdl/font_library.hpp"
#include "engine/backend/sdl/sdl_handles.hpp"
#include "engine/ui/graphic.hpp"

namespace engine::sdl {

struct TextStyle {
  int pixelSize = 40;
  bool bold = false;
  Text::Align alignment = Text::Align::Center;  // of the lines among themselves
  int wrapWidth = 0;                            // pixels; 0: lines break only at line feeds
  // Above 0: the picture is never higher (nor, with a wrap width, wider). The text is laid
  // out smaller, down to `minPixelSize`, until its lines fit; lines that still do not are
  // left out, and the last one shown ends in "…".
  int maxHeight = 0;
  int minPixelSize = 0;
};

// The lines `utf8` is drawn in at the style's own size and wrap width, line feeds
// included, without control characters; the height limit is not applied.
[[nodiscard]] std::vector<std::u32string> WrapText(FontLibrary& fonts, std::string_view utf8,
                                                   const TextStyle& style);

// An ARGB8888 picture just large enough for the lines; null when nothing would show
// (empty or blank text, no usable font). Time grows in step with the text's length.
[[nodiscard]] SurfacePtr RasterizeText(FontLibrary& fonts, std::string_view utf8,
                                       const TextStyle& style);

}  // namespace engine::sdl
