/*
 * Turns an instrument description into samples. Both public functions wrap their pitch, fixed or
 * moving, in a small callable and hand it to Render, which runs one oscillator per layer and sums
 * them under the shared envelope. Slide and vibrato multiply the base pitch, so they act alike on
 * notes and glides.
 */
#include "tools/assetgen/synth/instrument.hpp"

#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

double PitchFactor(const Instrument& instrument, double t) {
  double factor = 1.0;
  // The slide moves by equal ratios: from 2.0 the factor is about 1.41 halfway and 1 at the end.
  // The test on slideSeconds also keeps the division from zero.
  if (instrument.slideSeconds > 0.0 && t < instrument.slideSeconds)
    factor *= std::pow(instrument.slideFrom, 1.0 - t / instrument.slideSeconds);
  if (instrument.vibratoCents != 0.0) {
    const double wobble = std::sin(2.0 * std::numbers::pi * instrument.vibratoHz * t);
    // There are 1200 cents in an octave, so a swing of 100 cents peaks one semitone either side.
    factor *= std::pow(2.0, instrument.vibratoCents * wobble / 1200.0);
  }
  return factor;
}

// `baseFrequency(t)` is the note's pitch before the instrument's own slide and vibrato.
template <typename BaseFrequency>
Signal Render(const Instrument& instrument, BaseFrequency baseFrequency, double gateSeconds,
              int sampleRate, float velocity) {
  // Covers the gate plus the release, rounded up so that a fraction of a frame at the end is kept.
  const auto frames =
      static_cast<std::size_t>(std::ceil(instrument.envelope.Length(gateSeconds) * sampleRate));
  Signal out(frames, 0.0f);
  std::vector<Oscillator> oscillators;
  oscillators.reserve(instrument.layers.size());
  // Made in the order of the layers, because the loop below pairs them by index.
  for (const Layer& layer : instrument.layers) oscillators.emplace_back(layer.waveform);

  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    const double pitch = baseFrequency(t) * PitchFactor(instrument, t);
    double sum = 0.0;
    for (std::size_t l = 0; l < oscillators.size(); ++l) {
      const Layer& layer = instrument.layers[l];
      const double fade = layer.fadePerSecond > 0.0 ? std::exp(-layer.fadePerSecond * t) : 1.0;
      sum += layer.gain * fade * oscillators[l].Next(pitch * layer.ratio, sampleRate);
    }
    // Layer gains add up without being scaled back, so a sample can go beyond 1 here.
    out[i] = static_cast<float>(sum * instrument.envelope.LevelAt(t, gateSeconds) * velocity);
  }
  return out;
}

}  // namespace

Signal RenderNote(const Instrument& instrument, double frequency, double gateSeconds,
                  int sampleRate, float velocity) {
  return Render(
      instrument, [frequency](double) { return frequency; }, gateSeconds, sampleRate, velocity);
}

Signal RenderGlide(const Instrument& instrument, const Contour& frequencyHz, double gateSeconds,
                   int sampleRate, float velocity) {
  return Render(
      instrument, [&frequencyHz](double t) { return frequencyHz.At(t); }, gateSeconds, sampleRate,
      velocity);
}

}  // namespace assetgen
