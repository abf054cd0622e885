/*
 * Multiplies a signal in place by a gain looked up at each sample's time, counted from the
 * signal's first sample.
 */
#include "tools/assetgen/synth/shape.hpp"

#include <cstddef>

namespace assetgen {

void ApplyEnvelope(Signal& signal, const Adsr& envelope, double gateSeconds, int sampleRate) {
  for (std::size_t i = 0; i < signal.size(); ++i) {
    // Dividing the index, rather than adding up a step, keeps rounding errors from growing.
    const double t = static_cast<double>(i) / sampleRate;
    signal[i] = static_cast<float>(signal[i] * envelope.LevelAt(t, gateSeconds));
  }
}

void ApplyLevel(Signal& signal, const Contour& level, int sampleRate) {
  for (std::size_t i = 0; i < signal.size(); ++i)
    signal[i] = static_cast<float>(signal[i] * level.At(static_cast<double>(i) / sampleRate));
}

}  // namespace assetgen
