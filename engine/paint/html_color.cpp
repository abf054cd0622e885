/*
 * Decodes a colour from pairs of hex digits, rejecting the whole text at the first bad character.
 */
#include "engine/paint/html_color.hpp"

#include "engine/text/ascii.hpp"

namespace engine {

std::optional<Rgba8> ParseHtmlColor(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text.front() != '#') return std::nullopt;
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  for (std::size_t i = 1; i < text.size(); i += 2) {
    const auto high = HexDigitValue(text[i]);
    const auto low = HexDigitValue(text[i + 1]);
    if (!high || !low) return std::nullopt;
    // Positions 1, 3, 5 and 7 fill bytes 0 to 3; six digits leave alpha at 255.
    bytes[i / 2] = static_cast<std::uint8_t>(*high * 16 + *low);
  }
  return Rgba8{bytes[0], bytes[1], bytes[2], bytes[3]};
}

}  // namespace engine
