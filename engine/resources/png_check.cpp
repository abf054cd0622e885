/*
 * Walks a PNG held in memory chunk by chunk and answers its size, or the first reason to refuse
 * it. Each chunk must fit in the bytes left and match its checksum before its content is used. The
 * first must be the header, and success comes only at the end chunk, once image data has been
 * seen. The pixels themselves are not decompressed.
 */
#include "engine/resources/png_check.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace engine {
namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);

std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    // The CRC-32 that PNG uses, in its form with the lowest bit first; the table holds the result
    // for each byte value.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

std::uint32_t Crc(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = MakeCrcTable();
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char b : bytes) c = table[(c ^ static_cast<unsigned char>(b)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t BigEndian(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace

Outcome<PngInfo> CheckPng(std::string_view bytes) {
  if (bytes.substr(0, kSignature.size()) != kSignature)
    return Outcome<PngInfo>::Failed("not a PNG picture (no PNG signature)");
  PngInfo info;
  bool sawHeader = false, sawData = false;
  std::size_t at = kSignature.size();
  while (true) {
    // A chunk is at least 12 bytes: length, type and checksum, four each. `at` never passes the
    // end, so the subtraction cannot wrap.
    if (bytes.size() - at < 12) return Outcome<PngInfo>::Failed("the picture is cut short");
    const std::uint32_t length = BigEndian(bytes, at);
    // Compared by subtracting from what is left, since adding to a huge length could overflow.
    if (length > bytes.size() - at - 12)
      return Outcome<PngInfo>::Failed("the picture is cut short");
    const std::string_view typeAndData = bytes.substr(at + 4, 4 + length);
    // The checksum covers the type and the data but not the length, and stands right after the
    // data.
    if (Crc(typeAndData) != BigEndian(bytes, at + 8 + length))
      return Outcome<PngInfo>::Failed("a chunk of the picture is damaged (checksum)");
    const std::string_view type = typeAndData.substr(0, 4);
    if (!sawHeader) {
      if (type != "IHDR" || length != 13)
        return Outcome<PngInfo>::Failed("the picture does not start with its header");
      const auto width = BigEndian(bytes, at + 8);
      const auto height = BigEndian(bytes, at + 12);
      if (width == 0 || height == 0 || width > kMaxPngSide || height > kMaxPngSide)
        return Outcome<PngInfo>::Failed("the picture's size " + std::to_string(width) + " x " +
                                        std::to_string(height) + " is out of range");
      info.width = static_cast<int>(width);
      info.height = static_cast<int>(height);
      sawHeader = true;
    } else if (type == "IDAT") {
      sawData = true;
    } else if (type == "IEND") {
      if (!sawData) return Outcome<PngInfo>::Failed("the picture holds no image data");
      return {info, {}};
    }
    // Moves on by at least 12 bytes, so the loop ends even when chunks are empty.
    at += 12 + length;
  }
}

}  // namespace engine
