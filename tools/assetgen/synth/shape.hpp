#pragma once
// Loudness shapes for sounds that are not notes, such as bursts of noise: an envelope or a
// drawn level, multiplied in place.
#include "tools/assetgen/synth/contour.hpp"
#include "tools/assetgen/synth/envelope.hpp"
#include "tools/assetgen/synth/signal.hpp"

namespace assetgen {

// Shapes `signal` like a note held `gateSeconds`; whatever lies past the envelope's end
// falls silent.
void ApplyEnvelope(Signal& signal, const Adsr& envelope, double gateSeconds, int sampleRate);

// Multiplies each sample by `level` at its time from the start.
void ApplyLevel(Signal& signal, const Contour& level, int sampleRate);

}  // namespace assetgen
