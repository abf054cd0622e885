#pragma once
// White noise from a fixed seed: the same seed gives the same noise on every run.
#include <cstdint>

namespace assetgen {

class Noise {
 public:
  explicit Noise(uint64_t seed);
  // Uniform in [-1, 1).
  [[nodiscard]] float Next();

 private:
  uint64_t state_;
};

}  // namespace assetgen
