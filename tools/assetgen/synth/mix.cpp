/*
 * Combines mono float signals, controls their level and converts the result to 16-bit PCM. Signals
 * may exceed full scale while they are being mixed; Master brings them back under a chosen peak,
 * and ToPcm clamps whatever is still outside. The level and fade functions change the caller's
 * signal in place and keep its length.
 */
#include "tools/assetgen/synth/mix.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

// Below this level the soft clip is exactly linear.
constexpr double kClipKnee = 0.7;

// Half a cosine wave: 0 at index 0, 0.5 at half the length, and just short of 1 at the last index.
double FadeGain(std::size_t index, std::size_t length) {
  return 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(index) /
                              static_cast<double>(length));
}

// Capped at the signal's length, so a fade longer than the sound spans all of it. With zero frames
// the fade loops do nothing.
std::size_t FadeFrames(const Signal& signal, double seconds, int sampleRate) {
  return std::min(signal.size(), static_cast<std::size_t>(std::lround(seconds * sampleRate)));
}

}  // namespace

void MixInto(Signal& bus, const Signal& track, float gain, std::size_t at, Ending ending) {
  // An empty bus has nowhere to write, and the modulo below would divide by zero.
  if (bus.empty()) return;
  for (std::size_t i = 0; i < track.size(); ++i) {
    std::size_t target = at + i;
    if (target >= bus.size()) {
      if (ending == Ending::OneShot) break;
      // In a loop the tail comes round to the start: on a bus of 100 frames, frame 105 lands on 5.
      // A one-shot is cut off at the end instead.
      target %= bus.size();
    }
    bus[target] += gain * track[i];
  }
}

void SoftClip(Signal& signal) {
  constexpr double kRoom = 1.0 - kClipKnee;
  for (float& x : signal) {
    const double magnitude = std::fabs(x);
    if (magnitude <= kClipKnee) continue;
    // The curve leaves the knee with slope 1, so there is no kink, and flattens towards 1. An
    // input of 1.0 becomes about 0.93.
    const double shaped = kClipKnee + kRoom * std::tanh((magnitude - kClipKnee) / kRoom);
    x = static_cast<float>(std::copysign(shaped, x));
  }
}

void NormalizePeak(Signal& signal, float peak) {
  float loudest = 0.0f;
  for (const float x : signal) loudest = std::max(loudest, std::fabs(x));
  // Silence has no peak to scale to, and dividing by it would fail.
  if (loudest <= 0.0f) return;
  const float scale = peak / loudest;
  for (float& x : signal) x *= scale;
}

// The first pass puts the loudest sample at 1, so the fixed knee bites equally on quiet and loud
// mixes. Clipping then lowers that peak, which the last pass sets to the requested one.
void Master(Signal& signal, float peak) {
  NormalizePeak(signal, 1.0f);
  SoftClip(signal);
  NormalizePeak(signal, peak);
}

void FadeIn(Signal& signal, double seconds, int sampleRate) {
  const std::size_t frames = FadeFrames(signal, seconds, sampleRate);
  for (std::size_t i = 0; i < frames; ++i) signal[i] *= static_cast<float>(FadeGain(i, frames));
}

void FadeOut(Signal& signal, double seconds, int sampleRate) {
  const std::size_t frames = FadeFrames(signal, seconds, sampleRate);
  const std::size_t start = signal.size() - frames;
  // The last frame gets gain zero: index `frames - 1 - i` counts down to zero.
  for (std::size_t i = 0; i < frames; ++i)
    signal[start + i] *= static_cast<float>(FadeGain(frames - 1 - i, frames));
}

float LoudestWindowRms(const Signal& signal, double windowSeconds, int sampleRate) {
  if (signal.empty()) return 0.0f;
  // At least one frame, to keep the division below valid, and no more than the signal holds.
  const std::size_t window = std::clamp<std::size_t>(
      static_cast<std::size_t>(std::lround(windowSeconds * sampleRate)), 1, signal.size());
  double sum = 0.0;
  for (std::size_t i = 0; i < window; ++i) sum += static_cast<double>(signal[i]) * signal[i];
  double loudest = sum;
  for (std::size_t i = window; i < signal.size(); ++i) {
    // The window slides by adding the new square and dropping the oldest, which avoids summing it
    // afresh at each step.
    sum += static_cast<double>(signal[i]) * signal[i];
    sum -= static_cast<double>(signal[i - window]) * signal[i - window];
    loudest = std::max(loudest, sum);
  }
  return static_cast<float>(std::sqrt(std::max(loudest, 0.0) / static_cast<double>(window)));
}

engine::PcmClip ToPcm(const Signal& signal, int sampleRate) {
  engine::PcmClip clip;
  clip.sampleRate = sampleRate;
  clip.channels = 1;
  clip.samples.reserve(signal.size());
  for (const float x : signal) {
    // Without the clamp, values beyond full scale would not fit in 16 bits. The ends map to 32767
    // and -32767.
    const double clamped = std::clamp(static_cast<double>(x), -1.0, 1.0);
    clip.samples.push_back(static_cast<int16_t>(std::lround(clamped * 32767.0)));
  }
  return clip;
}

}  // namespace assetgen
