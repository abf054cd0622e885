#pragma once
// Gentle two-pole filters (two one-pole stages, 12 dB per octave) to round off bright
// layers or to keep only the hiss of noise.
#include "tools/assetgen/synth/contour.hpp"
#include "tools/assetgen/synth/signal.hpp"

namespace assetgen {

enum class FilterKind { LowPass, HighPass };

// Filters `signal` in place. For a loop the filter first runs once over the whole loop, so
// that its state at the start is the one the end leaves behind and the seam stays smooth.
void ApplyFilter(Signal& signal, FilterKind kind, double cutoffHz, int sampleRate, Ending ending);

// Filters a one-shot in place with a cutoff that moves: `cutoffHz` is read at each sample's
// time from the start. A cutoff that opens and closes over noise makes a whoosh or a swish.
void ApplyFilterSweep(Signal& signal, FilterKind kind, const Contour& cutoffHz, int sampleRate);

}  // namespace assetgen
