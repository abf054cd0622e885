#pragma once
// Tonal instruments: a few oscillator layers at multiples of the note's pitch under one
// envelope, with optional vibrato and an opening pitch slide.
#include <vector>

#include "tools/assetgen/synth/contour.hpp"
#include "tools/assetgen/synth/envelope.hpp"
#include "tools/assetgen/synth/oscillator.hpp"
#include "tools/assetgen/synth/signal.hpp"

namespace assetgen {

struct Layer {
  Waveform waveform = Waveform::Sine;
  double ratio = 1.0;  // frequency as a multiple of the note's
  float gain = 1.0f;
  // An extra exponential fade per second, so upper partials can die away before the body
  // of the note, as they do on struck and plucked things.
  double fadePerSecond = 0.0;
};

struct Instrument {
  std::vector<Layer> layers;
  Adsr envelope;
  double legato = 0.85;  // fraction of each step that the note is held
  double vibratoHz = 0.0;
  double vibratoCents = 0.0;
  // The note starts at `slideFrom` times its pitch and slides there over `slideSeconds`.
  double slideFrom = 1.0;
  double slideSeconds = 0.0;
};

// A note of `frequency` held for `gateSeconds`, including its release tail.
[[nodiscard]] Signal RenderNote(const Instrument& instrument, double frequency, double gateSeconds,
                                int sampleRate, float velocity = 1.0f);

// A note whose pitch follows `frequencyHz` (seconds from the note's start) instead of
// staying put: boings, squeaks, slide whistles. The instrument's slide and vibrato still
// apply on top.
[[nodiscard]] Signal RenderGlide(const Instrument& instrument, const Contour& frequencyHz,
                                 double gateSeconds, int sampleRate, float velocity = 1.0f);

}  // namespace assetgen
