#pragma once
// White noise from a fixed seed: the same seed gives the same noise on every run.
#include <cstdint>

#include "tools/assetgen/synth/signal.hpp"

namespace assetgen {

class Noise {
 public:
  explicit Noise(uint64_t seed);
  // Uniform in [-1, 1).
  [[nodiscard]] float Next();

 private:
  uint64_t state_;
};

// `seconds` of white noise from `seed`, the length rounded to whole frames.
[[nodiscard]] Signal WhiteNoise(double seconds, uint64_t seed, int sampleRate);

}  // namespace assetgen
