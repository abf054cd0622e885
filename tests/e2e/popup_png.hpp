#pragma once
// PNG files for event popup pictures, written on the fly: RGBA rows streamed through
// zlib, so a picture of any size costs the test one row of memory, however many pixels
// the game would need to decode it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

struct PngColour {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

struct PngBox {
  int x = 0, y = 0, width = 0, height = 0;  // pixels from the top-left corner
  PngColour colour;
};

// A `width` x `height` picture of `background` with `boxes` painted over it in order.
[[nodiscard]] std::string PopupPng(int width, int height, PngColour background,
                                   const std::vector<PngBox>& boxes = {});
// A PNG whose every chunk is whole and checked (signature, header, checksums) but whose
// image data is `data` as it stands: not compressed pixels, so it cannot be decoded.
// A whole, checked PNG whose compressed data holds only the top half of its rows.
[[nodiscard]] std::string PngShortOfRows(int width, int height);
[[nodiscard]] std::string PngWithRawData(int width, int height, std::string_view data);

}  // namespace e2e
