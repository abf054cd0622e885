#include "tools/assetgen/synth/noise.hpp"

#include <cmath>

namespace assetgen {

// xorshift64*: the state must never be zero, so the seed is mixed with a constant.
Noise::Noise(uint64_t seed) : state_(seed ^ 0x9E3779B97F4A7C15ULL) {
  if (state_ == 0) state_ = 0x9E3779B97F4A7C15ULL;
}

float Noise::Next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  const uint64_t mixed = state_ * 0x2545F4914F6CDD1DULL;
  // The top 24 bits fill a float's mantissa exactly.
  const auto top = static_cast<uint32_t>(mixed >> 40);
  return static_cast<float>(top) / 8388608.0f - 1.0f;
}

Signal WhiteNoise(double seconds, uint64_t seed, int sampleRate) {
  Noise noise(seed);
  Signal out(static_cast<std::size_t>(std::lround(seconds * sampleRate)));
  for (float& x : out) x = noise.Next();
  return out;
}

}  // namespace assetgen
