#pragma once
// One pixel of a paint canvas: 8-bit red, green, blue and straight (not premultiplied)
// alpha, the layout a renderer uploads as an RGBA8 texture.
#include <cstdint>

#include "engine/core/math.hpp"

namespace engine {

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
};

[[nodiscard]] Rgba8 ToRgba8(Color color);
[[nodiscard]] Color ToColor(Rgba8 pixel);

// `source` at opacity `alpha` (0..255, already including its own alpha) laid over `dest`.
[[nodiscard]] Rgba8 BlendOver(Rgba8 dest, Rgba8 source, std::uint32_t alpha);

}  // namespace engine
static_assert(sizeof(engine::Rgba8) == 4,
              "a pixel is four bytes, so a canvas row can be uploaded as it is");
