#pragma once
// Whether bytes from outside (a picture downloaded from a server) are a whole PNG file:
// the signature, a header with a sane size, every chunk complete with a matching
// checksum, image data, and the end chunk. A cut-short or damaged file is refused before
// anything is written or drawn.
#include <string_view>

#include "engine/core/outcome.hpp"

namespace engine {

struct PngInfo {
  int width = 0;
  int height = 0;
};

// Sizes past this many pixels a side are refused: no picture the game draws is that big.
inline constexpr int kMaxPngSide = 8192;

[[nodiscard]] Outcome<PngInfo> CheckPng(std::string_view bytes);

}  // namespace engine
