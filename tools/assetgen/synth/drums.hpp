#pragma once
// Soft percussion voices, each rendered once as a one-shot sound to be placed on beats.
#include <cstdint>

#include "tools/assetgen/synth/signal.hpp"

namespace assetgen {

// A round, low thump: a sine falling quickly in pitch.
[[nodiscard]] Signal SoftKick(int sampleRate);
// A short hiss of high noise, like a shaker or a light hi-hat.
[[nodiscard]] Signal Shaker(int sampleRate, uint64_t seed);
// A light, papery snare: a short burst of mid and high noise over a small round body.
[[nodiscard]] Signal SoftSnare(int sampleRate, uint64_t seed);
// A hollow wooden tock at `frequency`.
[[nodiscard]] Signal Woodblock(int sampleRate, double frequency);

}  // namespace assetgen
