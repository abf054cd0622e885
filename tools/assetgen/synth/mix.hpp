#pragma once
// Bringing tracks together into a finished clip: summing, soft clipping, level, fades and
// the conversion to 16-bit PCM.
#include <cstddef>

#include "engine/resources/wav_file.hpp"
#include "tools/assetgen/synth/signal.hpp"

namespace assetgen {

// Adds `track` times `gain` into `bus` from frame `at`. A loop wraps what runs past its
// end round to its start; a one-shot drops it.
void MixInto(Signal& bus, const Signal& track, float gain, std::size_t at = 0,
             Ending ending = Ending::OneShot);

// Leaves quiet parts untouched and rounds peaks off smoothly so that nothing exceeds ±1.
void SoftClip(Signal& signal);

// Scales so that the loudest sample is `peak`; a silent signal stays silent.
void NormalizePeak(Signal& signal, float peak);

// The last stage of every clip: the mix is brought to full scale and its highest peaks are
// rounded off by SoftClip (so a recipe's gains only matter relative to each other), then it
// is set to `peak`.
void Master(Signal& signal, float peak);

// Raised-cosine fades over the first or last `seconds`, ending exactly at zero.
void FadeIn(Signal& signal, double seconds, int sampleRate);
void FadeOut(Signal& signal, double seconds, int sampleRate);

// The root-mean-square level of the loudest `windowSeconds` stretch of `signal` (of all of
// it, when it is shorter): how loud a sound is heard to be, where the peak says little.
[[nodiscard]] float LoudestWindowRms(const Signal& signal, double windowSeconds, int sampleRate);

[[nodiscard]] engine::PcmClip ToPcm(const Signal& signal, int sampleRate);

}  // namespace assetgen
