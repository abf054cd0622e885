#include "engine/text/line_wrap.hpp"

#include <algorithm>

#include "engine/text/character_cluster.hpp"

namespace engine {
namespace {

class Wrapper {
 public:
  Wrapper(std::u32string_view line, float width, const LineMeasure& measure)
      : line_(line), width_(width), exact_(measure.exactWidth) {
    sums_.reserve(line.size() + 1);
    sums_.push_back(0);
    for (std::size_t i = 0; i < line.size(); ++i)
      sums_.push_back(sums_.back() + (i < measure.advances.size() ? measure.advances[i] : 0));
  }

  std::vector<LineSpan> Lines(std::size_t maxLines) {
    std::vector<LineSpan> lines;
    std::size_t start = 0;
    while (lines.size() < maxLines) {
      const std::size_t end = ExactlyFitting(start, ByAdvances(start));
      lines.push_back({start, end});
      std::size_t next = end;
      while (next < line_.size() && IsBreakSpace(next)) ++next;
      if (next >= line_.size()) return lines;
      start = next;
    }
    return lines;
  }

 private:
  [[nodiscard]] double Advance(std::size_t begin, std::size_t end) const {
    return sums_[end] - sums_[begin];
  }
  // A space the line may break at: one that carries no accent of its own.
  [[nodiscard]] bool IsBreakSpace(std::size_t at) const {
    return line_[at] == U' ' && (at + 1 >= line_.size() || !JoinsPrevious(line_[at + 1]));
  }
  [[nodiscard]] std::size_t TrimEnd(std::size_t begin, std::size_t end) const {
    while (end > begin && IsBreakSpace(end - 1)) --end;
    return end;
  }
  [[nodiscard]] std::size_t ClusterEnd(std::size_t at) const {
    std::size_t end = at + 1;
    while (end < line_.size() && !MayCutBetween(line_[end - 1], line_[end])) ++end;
    return end;
  }
  [[nodiscard]] std::size_t ClusterStartBefore(std::size_t begin, std::size_t end) const {
    std::size_t at = end - 1;
    while (at > begin && !MayCutBetween(line_[at - 1], line_[at])) --at;
    return at;
  }

  // The end of the line starting at `start` by the advances alone: whole words while they
  // fit, or as much of a first word wider than the width as fits, one character at least.
  // A word is read only as far as the width reaches, so a line costs its own length.
  [[nodiscard]] std::size_t ByAdvances(std::size_t start) const {
    std::size_t end = start;
    for (std::size_t at = start; at < line_.size();) {
      std::size_t wordEnd = at;
      while (wordEnd < line_.size() && IsBreakSpace(wordEnd)) ++wordEnd;
      while (wordEnd < line_.size() && !IsBreakSpace(wordEnd) && Advance(start, wordEnd) <= width_)
        ++wordEnd;
      // Read only up to the width: a word not read to its end is wider than the rest.
      const bool cutShort = wordEnd < line_.size() && !IsBreakSpace(wordEnd);
      if (cutShort || Advance(start, TrimEnd(start, wordEnd)) > width_) {
        if (end > start) break;
        std::size_t fits = ClusterEnd(start);
        for (std::size_t next; fits < wordEnd && Advance(start, next = ClusterEnd(fits)) <= width_;)
          fits = next;
        return fits;
      }
      end = at = wordEnd;
    }
    return TrimEnd(start, end);
  }

  // `end` moved back, to the last break between words or else one character at a time,
  // until the drawing of the line fits; one character always stays.
  [[nodiscard]] std::size_t ExactlyFitting(std::size_t start, std::size_t end) const {
    if (!exact_) return end;
    while (end > start && ClusterEnd(start) < end && exact_(start, end) > width_) {
      std::size_t space = end;
      while (space > start && !IsBreakSpace(space - 1)) --space;
      const std::size_t beforeSpace = space > start ? TrimEnd(start, space) : start;
      end = beforeSpace > start ? beforeSpace : ClusterStartBefore(start, end);
    }
    return end;
  }

  std::u32string_view line_;
  float width_;
  const std::function<float(std::size_t, std::size_t)>& exact_;
  std::vector<double> sums_;
};

}  // namespace

std::vector<LineSpan> WrapLine(std::u32string_view line, float width, const LineMeasure& measure,
                               std::size_t maxLines) {
  if (width <= 0 || line.empty()) return {{0, line.size()}};
  return Wrapper(line, width, measure).Lines(std::max<std::size_t>(maxLines, 1));
}

}  // namespace engine
