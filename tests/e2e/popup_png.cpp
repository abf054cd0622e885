/*
 * Builds PNG files in memory as byte strings, for pictures that decode and for ones that do not.
 * The three public functions share one wrapper that adds the signature, header and checksums, and
 * differ in the image data they hand it. Painted pictures get that data from a loop that feeds
 * zlib one row at a time, while raw data goes in untouched.
 */
#include "tests/e2e/popup_png.hpp"

#include <zlib.h>

#include <stdexcept>

namespace e2e {
namespace {

// Highest byte first, as PNG stores its numbers: 300 becomes 00 00 01 2C.
void PutBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

// The length counts the data alone, but the checksum covers type and data together, so the two are
// joined first.
void PutChunk(std::string& out, std::string_view type, std::string_view data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  std::string typed(type);
  typed.append(data);
  out.append(typed);
  const auto* bytes = reinterpret_cast<const Bytef*>(typed.data());
  PutBigEndian(out, static_cast<std::uint32_t>(crc32(0, bytes, static_cast<uInt>(typed.size()))));
}

std::string Header(int width, int height) {
  std::string header;
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  // The explicit length keeps the zero bytes, at which a plain C string would end.
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no interlace
  return header;
}

std::string WholePng(int width, int height, std::string_view data) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  PutChunk(png, "IHDR", Header(width, height));
  PutChunk(png, "IDAT", data);
  PutChunk(png, "IEND", "");
  return png;
}

// The first `rows` rows of the picture, filtered and compressed as a PNG holds them.
std::string DeflatedRows(int width, int rows, PngColour background,
                         const std::vector<PngBox>& boxes) {
  z_stream stream{};
  if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK) throw std::runtime_error("no deflate");
  std::string compressed;
  // One filter byte, then four bytes a pixel: a width of 3 gives 13.
  std::vector<unsigned char> row(1 + static_cast<std::size_t>(width) * 4);
  unsigned char chunk[1 << 16];
  // One round more than there are rows: with 2 rows, rounds 0 and 1 feed them and round 2 only
  // finishes the stream.
  for (int y = 0; y <= rows; ++y) {
    const bool last = y == rows;
    if (!last) {
      row[0] = 0;  // no filter
      for (int x = 0; x < width; ++x) {
        PngColour c = background;
        // The last box that holds the pixel wins; x 2 with width 3 covers columns 2 to 4.
        for (const PngBox& box : boxes)
          if (x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height)
            c = box.colour;
        unsigned char* p = &row[1 + static_cast<std::size_t>(x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
      }
    }
    stream.next_in = last ? nullptr : row.data();
    stream.avail_in = last ? 0 : static_cast<uInt>(row.size());
    // A completely filled buffer may mean more output is waiting, so deflate runs again until some
    // room is left.
    do {
      stream.next_out = chunk;
      stream.avail_out = sizeof chunk;
      deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
      compressed.append(reinterpret_cast<char*>(chunk), sizeof chunk - stream.avail_out);
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);
  return compressed;
}

}  // namespace

std::string PopupPng(int width, int height, PngColour background,
                     const std::vector<PngBox>& boxes) {
  return WholePng(width, height, DeflatedRows(width, height, background, boxes));
}

std::string PngShortOfRows(int width, int height) {
  // The header still claims the full height. Halving rounds down: a height of 5 gets 2 rows.
  return WholePng(width, height, DeflatedRows(width, height / 2, {255, 255, 255}, {}));
}

std::string PngWithRawData(int width, int height, std::string_view data) {
  return WholePng(width, height, data);
}

}  // namespace e2e
