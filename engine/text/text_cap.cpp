#include "engine/text/text_cap.hpp"

#include <vector>

#include "engine/text/character_cluster.hpp"

namespace engine {
namespace {

struct Character {
  std::size_t offset = 0;  // of its first byte
  char32_t codePoint = 0;  // U+FFFD for a byte that begins no valid sequence
};

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The character starting at `at` and the byte just past it; a malformed sequence is one
// byte long, so that every cut lands where a valid sequence starts.
char32_t Decode(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07;
  } else {
    ++at;
    return 0xFFFD;
  }
  if (text.size() - at < length) {
    ++at;
    return 0xFFFD;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if (!IsContinuation(byte)) {
      ++at;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte & 0x3F);
  }
  const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++at;
    return 0xFFFD;
  }
  at += length;
  return cp;
}

}  // namespace

std::string CapText(std::string_view utf8, std::size_t maxCharacters) {
  if (maxCharacters == 0) return {};
  // Only the first maxCharacters + 1 characters matter: the rest is dropped unread.
  std::vector<Character> kept;
  std::size_t at = 0;
  while (at < utf8.size() && kept.size() <= maxCharacters) {
    const std::size_t offset = at;
    kept.push_back({offset, Decode(utf8, at)});
  }
  if (kept.size() <= maxCharacters) return std::string(utf8);
  // Room for maxCharacters - 1 characters and the ellipsis; the cut goes back to the start
  // of the character the next one is drawn onto.
  std::size_t cut = maxCharacters - 1;
  while (cut > 0 && !MayCutBetween(kept[cut - 1].codePoint, kept[cut].codePoint)) --cut;
  std::string out(utf8.substr(0, kept[cut].offset));
  out += kEllipsis;
  return out;
}

}  // namespace engine
