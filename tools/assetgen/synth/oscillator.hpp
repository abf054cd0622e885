#pragma once
// Periodic waveforms. Square and saw are shaped softly (their upper harmonics fall away
// quickly) so that high notes at a low sample rate do not alias into harsh tones.
#include <numbers>

namespace assetgen {

enum class Waveform { Sine, Triangle, Square, Saw };

// One sample of `waveform` at `phase` cycles (any value; only its fraction matters).
[[nodiscard]] float WaveAt(Waveform waveform, double phase);

// A running oscillator whose frequency may change from one sample to the next, as in
// pitch slides, without jumps in the wave.
class Oscillator {
 public:
  explicit Oscillator(Waveform waveform) : waveform_(waveform) {}
  [[nodiscard]] float Next(double frequency, int sampleRate);

 private:
  Waveform waveform_;
  double phase_ = 0.0;
};

}  // namespace assetgen
