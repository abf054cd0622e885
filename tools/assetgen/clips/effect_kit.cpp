/*
 * Gives the effect clips a common way to build, place and finish sound at kClipSampleRate. A
 * recipe renders instrument presets or seeded noise, shapes them with contours, and adds them with
 * Place to a bus made by Silence. Finish comes last, since it settles the level of the whole mix
 * and converts it to PCM. Nothing here keeps state between calls; noise varies by the seed the
 * caller passes.
 */
#include "tools/assetgen/clips/effect_kit.hpp"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "tools/assetgen/clips/clip_recipe.hpp"
#include "tools/assetgen/synth/filter.hpp"
#include "tools/assetgen/synth/mix.hpp"
#include "tools/assetgen/synth/noise.hpp"
#include "tools/assetgen/synth/note.hpp"
#include "tools/assetgen/synth/shape.hpp"

namespace assetgen {

Signal Silence(double seconds) {
  return Signal(static_cast<std::size_t>(std::lround(seconds * kClipSampleRate)), 0.0f);
}

std::size_t FrameAtSeconds(double seconds) {
  // Rounds to the nearest frame. Seconds must not be negative, because the cast to an unsigned
  // type would turn a negative frame into a huge offset.
  return static_cast<std::size_t>(std::lround(seconds * kClipSampleRate));
}

void Place(Signal& bus, const Signal& sound, double seconds, float gain) {
  MixInto(bus, sound, gain, FrameAtSeconds(seconds));
}

engine::PcmClip Finish(Signal signal, float peak, double fadeOutSeconds) {
  Master(signal, peak);
  const float loudest = LoudestWindowRms(signal, 0.05, kClipSampleRate);
  // Measured after mastering, so the limit applies to the level actually reached. A loudest window
  // of 0.45 gives 0.36 / 0.45 = 0.8, which takes a peak of 0.7 down to 0.56; quieter mixes keep
  // their peak.
  if (loudest > kLoudestEffectRms) {
    const float quieter = kLoudestEffectRms / loudest;
    for (float& x : signal) x *= quieter;
  }
  FadeOut(signal, fadeOutSeconds, kClipSampleRate);
  return ToPcm(signal, kClipSampleRate);
}

double Pitch(std::string_view noteName) {
  const auto frequency = NoteFrequency(noteName);
  if (!frequency) throw std::invalid_argument("unknown note name '" + std::string(noteName) + "'");
  return *frequency;
}

Contour PitchPath(std::vector<ContourPoint> points) {
  // Exponential steps cover equal ratios in equal times, so halfway from 200 to 800 Hz is 400 Hz.
  // Points must be above zero; a path that has to touch zero belongs in LevelPath.
  return Contour(std::move(points), Interpolation::Exponential);
}

Contour LevelPath(std::vector<ContourPoint> points) {
  return Contour(std::move(points), Interpolation::Linear);
}

Instrument Droplet(double slideFrom, double slideSeconds, double decay) {
  Instrument droplet;
  droplet.layers = {{Waveform::Sine, 1.0, 1.0f, 0.0}, {Waveform::Sine, 2.0, 0.2f, 35.0}};
  droplet.envelope = {0.0015, decay, 0.0, 0.01};
  droplet.slideFrom = slideFrom;
  droplet.slideSeconds = slideSeconds;
  return droplet;
}

Instrument Bell(double decay) {
  Instrument bell;
  bell.layers = {{Waveform::Sine, 1.0, 1.0f, 0.0},
                 {Waveform::Sine, 2.0, 0.4f, 4.0},
                 {Waveform::Sine, 3.0, 0.18f, 8.0},
                 {Waveform::Sine, 4.2, 0.08f, 12.0}};
  bell.envelope = {0.002, decay, 0.0, 0.05};
  return bell;
}

Instrument Marimba(double decay) {
  Instrument marimba;
  marimba.layers = {{Waveform::Sine, 1.0, 1.0f, 0.0}, {Waveform::Sine, 4.0, 0.15f, 30.0}};
  marimba.envelope = {0.002, decay, 0.0, 0.03};
  return marimba;
}

Instrument Whistle() {
  Instrument whistle;
  whistle.layers = {{Waveform::Sine, 1.0, 1.0f, 0.0}, {Waveform::Sine, 2.0, 0.08f, 0.0}};
  // Sustain is 0.8 here, while the other presets fall to zero by themselves, so a whistle sounds
  // for as long as it is held.
  whistle.envelope = {0.02, 0.08, 0.8, 0.06};
  whistle.vibratoHz = 6.0;
  whistle.vibratoCents = 18.0;
  return whistle;
}

Instrument Spring(double decay) {
  Instrument spring;
  spring.layers = {{Waveform::Sine, 1.0, 1.0f, 0.0}, {Waveform::Triangle, 2.0, 0.2f, 4.0}};
  spring.envelope = {0.006, decay, 0.0, 0.03};
  return spring;
}

Signal Strike(const Instrument& instrument, double frequency, float velocity) {
  // With a sustain of zero the envelope has already reached silence at this point, so the release
  // adds no audible tail.
  const double held = instrument.envelope.attack + instrument.envelope.decay;
  return RenderNote(instrument, frequency, held, kClipSampleRate, velocity);
}

Signal StrikeGlide(const Instrument& instrument, const Contour& frequencyHz, float velocity) {
  const double held = instrument.envelope.attack + instrument.envelope.decay;
  return RenderGlide(instrument, frequencyHz, held, kClipSampleRate, velocity);
}

Signal BandNoise(double seconds, uint64_t seed, double highPassHz, double lowPassHz) {
  Signal noise = WhiteNoise(seconds, seed, kClipSampleRate);
  if (highPassHz > 0.0)
    ApplyFilter(noise, FilterKind::HighPass, highPassHz, kClipSampleRate, Ending::OneShot);
  if (lowPassHz > 0.0)
    ApplyFilter(noise, FilterKind::LowPass, lowPassHz, kClipSampleRate, Ending::OneShot);
  return noise;
}

Signal NoiseHit(double attack, double decay, uint64_t seed, double highPassHz, double lowPassHz) {
  Signal hit = BandNoise(attack + decay, seed, highPassHz, lowPassHz);
  // The hold equals the noise's whole length and the release is zero, so the decay reaches silence
  // right where the signal ends.
  ApplyEnvelope(hit, {attack, decay, 0.0, 0.0}, attack + decay, kClipSampleRate);
  return hit;
}

void KeepBand(Signal& signal, const Contour& centreHz, double widthRatio) {
  // Both edges scale from one contour, so the band keeps its width in octaves as it moves: a ratio
  // of 2 round 400 Hz spans 200 to 800 Hz. The ratio must be above 1, or the edges meet or cross.
  const Contour low = centreHz.Scaled(1.0 / widthRatio);
  const Contour high = centreHz.Scaled(widthRatio);
  // Each edge twice: 24 dB an octave outside the band.
  for (int pass = 0; pass < 2; ++pass) {
    ApplyFilterSweep(signal, FilterKind::HighPass, low, kClipSampleRate);
    ApplyFilterSweep(signal, FilterKind::LowPass, high, kClipSampleRate);
  }
}

Contour Wobble(double centreHz, double endHz, double seconds, double cyclesPerSecond,
               double octaves) {
  std::vector<ContourPoint> points;
  const double half = 0.5 / cyclesPerSecond;
  for (int i = 0; i * half <= seconds; ++i) {
    const double along = i * half / seconds;
    const double centre = centreHz * std::pow(endHz / centreHz, along);
    const double swing = octaves * (1.0 - along) * (1.0 - along);
    // Even half cycles lie above the centre and odd ones below. With a steady 400 Hz centre, one
    // octave, 1 s and 5 cycles, the first point is 800 Hz; at 0.5 s the swing is down to a quarter
    // octave, giving about 336 Hz.
    points.push_back({i * half, centre * std::pow(2.0, i % 2 == 0 ? swing : -swing)});
  }
  return PitchPath(std::move(points));
}

Contour Pulsing(double seconds, double cyclesPerSecond, double low) {
  std::vector<ContourPoint> points;
  const double half = 0.5 / cyclesPerSecond;
  // Running up to half a cycle past the end keeps the swing going through the last frame: 0.8 s at
  // 11 cycles puts the final point near 0.818 s.
  for (int i = 0; i * half <= seconds + half; ++i)
    points.push_back({i * half, i % 2 == 0 ? 1.0 : low});
  return LevelPath(std::move(points));
}

}  // namespace assetgen
