/*
 * Converts canvas pixels between 8-bit and float colour, and lays one pixel over another in
 * integer arithmetic.
 */
#include "engine/paint/rgba8.hpp"

#include <cmath>

namespace engine {
namespace {

std::uint8_t ToByte(float channel) {
  // Clamping first keeps out-of-range channels from wrapping in the cast.
  return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255.0f));
}

}  // namespace

Rgba8 ToRgba8(Color color) {
  return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Color ToColor(Rgba8 pixel) {
  return {pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f, pixel.a / 255.0f};
}

Rgba8 BlendOver(Rgba8 dest, Rgba8 source, std::uint32_t alpha) {
  if (alpha >= 255) return {source.r, source.g, source.b, 255};
  // Everything is kept scaled by 255 * 255 until the end, so that rounding happens once.
  const std::uint32_t destWeight = dest.a * (255 - alpha);
  const std::uint32_t total = alpha * 255 + destWeight;
  // Nothing visible on either side, so the divisor below would be zero.
  if (total == 0) return {};
  // White at alpha 128 over opaque black: total is 65025, and the channel comes out as 128.
  auto channel = [&](std::uint32_t s, std::uint32_t d) {
    return static_cast<std::uint8_t>((s * alpha * 255 + d * destWeight + total / 2) / total);
  };
  return {channel(source.r, dest.r), channel(source.g, dest.g), channel(source.b, dest.b),
          static_cast<std::uint8_t>((total + 127) / 255)};
}

}  // namespace engine
