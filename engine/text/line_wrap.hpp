#pragma once
// Greedy word wrap of one line of text, in time linear in its length: every character is
// measured once, as the advance it moves the pen by, and a line found by those advances is
// checked once against the exact width of its drawing. A word wider than the whole width
// is broken between characters, never between a letter and the accent drawn onto it.
#include <cstddef>
#include <functional>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// The code points [begin, end) of the wrapped line; spaces at a break belong to no line.
struct LineSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool operator==(const LineSpan&) const = default;
};

struct LineMeasure {
  // One per code point of the line: how far the pen moves past it, so that a stretch is
  // about as wide as the sum of its advances.
  std::span<const float> advances;
  // The width [begin, end) is drawn at, when it can differ from the sum of the advances
  // (kerning, shaping, emboldening); empty: the sum is exact.
  std::function<float(std::size_t begin, std::size_t end)> exactWidth;
};

// The lines of `line` (no line feeds in it) `width` wide, breaking at spaces. Every line
// fits the width unless it is one character that alone is wider; spaces at the start of
// the text are kept, those at a break and at the end are left out. A width of 0 or less
// gives the whole line. `measure.advances` holds one advance per code point of `line`.
// Only the first `maxLines` lines (one at least) are laid out, for a caller that shows no
// more: the time is then that of those lines.
[[nodiscard]] std::vector<LineSpan> WrapLine(
    std::u32string_view line, float width, const LineMeasure& measure,
    std::size_t maxLines = std::numeric_limits<std::size_t>::max());

}  // namespace engine
