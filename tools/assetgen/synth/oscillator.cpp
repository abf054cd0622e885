#include "tools/assetgen/synth/oscillator.hpp"

#include <cmath>

namespace assetgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// How hard the sine is pushed into a square: higher is brighter and buzzier.
constexpr double kSquareDrive = 4.0;
// The saw's n-th harmonic has weight kSawRolloff^n / n: a true saw lets that be 1.
constexpr double kSawRolloff = 0.82;

}  // namespace

float WaveAt(Waveform waveform, double phase) {
  const double cycle = phase - std::floor(phase);
  const double angle = kTwoPi * cycle;
  switch (waveform) {
    case Waveform::Sine: return static_cast<float>(std::sin(angle));
    case Waveform::Triangle:
      return static_cast<float>(std::asin(std::sin(angle)) * 2.0 / std::numbers::pi);
    case Waveform::Square:
      return static_cast<float>(std::tanh(kSquareDrive * std::sin(angle)) /
                                std::tanh(kSquareDrive));
    case Waveform::Saw: {
      // Closed form of the sum over n of r^n sin(n x) / n; its peak is asin(r).
      const double r = kSawRolloff;
      return static_cast<float>(std::atan2(r * std::sin(angle), 1.0 - r * std::cos(angle)) /
                                std::asin(r));
    }
  }
  return 0.0f;
}

float Oscillator::Next(double frequency, int sampleRate) {
  const float sample = WaveAt(waveform_, phase_);
  phase_ += frequency / sampleRate;
  phase_ -= std::floor(phase_);
  return sample;
}

}  // namespace assetgen
