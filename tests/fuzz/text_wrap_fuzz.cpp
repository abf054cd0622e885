// Feeds arbitrary UTF-8 and a width to the word wrap the text drawing uses: the first two
// bytes are the width, the rest the text, decoded as the drawing decodes it. It must never
// crash, every line must fit the width unless it is one character alone, no line may start
// on an accent that belongs to the character before, and the lines with the spaces left
// out at their breaks must be the whole text. The drawn width here is the advances plus a
// little that varies from line to line, as kerning and emboldening add, so the wrap's
// correction of a line its advances misjudge is tried too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/backend/sdl/utf8.hpp"
#include "engine/text/character_cluster.hpp"
#include "engine/text/line_wrap.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const float width = static_cast<float>((data[0] << 8 | data[1]) % 2000) - 10;
  const std::u32string text =
      engine::sdl::DecodeUtf8(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2));
  std::vector<float> advances;
  for (char32_t cp : text)
    advances.push_back(engine::JoinsPrevious(cp) ? 0.0f : static_cast<float>(cp % 29 + 1));
  const auto drawn = [&](std::size_t begin, std::size_t end) {
    float sum = static_cast<float>((begin * 7 + end) % 4);
    for (std::size_t i = begin; i < end; ++i) sum += advances[i];
    return sum;
  };
  const std::vector<engine::LineSpan> lines =
      engine::WrapLine(text, width, engine::LineMeasure{advances, drawn});
  if (lines.empty()) std::abort();
  if (width <= 0) {
    if (lines.size() != 1 || lines[0].begin != 0 || lines[0].end != text.size()) std::abort();
    return 0;
  }
  std::size_t at = 0;
  for (const engine::LineSpan& line : lines) {
    if (line.begin < at || line.end < line.begin || line.end > text.size()) std::abort();
    for (std::size_t i = at; i < line.begin; ++i)
      if (text[i] != U' ') std::abort();  // a character lost between lines
    if (line.begin > 0 && line.begin < line.end && engine::JoinsPrevious(text[line.begin]))
      std::abort();
    std::size_t firstEnd = line.begin + 1;
    while (firstEnd < line.end && !engine::MayCutBetween(text[firstEnd - 1], text[firstEnd]))
      ++firstEnd;
    if (firstEnd < line.end && drawn(line.begin, line.end) > width) std::abort();
    at = line.end;
  }
  for (std::size_t i = at; i < text.size(); ++i)
    if (text[i] != U' ') std::abort();
  return 0;
}
