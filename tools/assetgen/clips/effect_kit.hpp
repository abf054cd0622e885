#pragma once
// The shared parts of the one-shot sound effects: placing sounds in seconds, the common
// voices they are played on, and the finish every effect gets.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/resources/wav_file.hpp"
#include "tools/assetgen/synth/contour.hpp"
#include "tools/assetgen/synth/instrument.hpp"
#include "tools/assetgen/synth/signal.hpp"

namespace assetgen {

// A held tone at the same peak as a click sounds far louder than the click, so no effect's
// loudest 50 ms may be above this root-mean-square level.
inline constexpr float kLoudestEffectRms = 0.36f;

// All at the clip sample rate.
[[nodiscard]] Signal Silence(double seconds);
[[nodiscard]] std::size_t FrameAtSeconds(double seconds);
// Adds `sound` times `gain` into `bus` from `seconds` on; what runs past the end is dropped.
void Place(Signal& bus, const Signal& sound, double seconds, float gain = 1.0f);

// Sets the level and ends exactly at silence: the mix is mastered to `peak`, then turned
// down further if its loudest 50 ms would stand out (see kLoudestEffectRms), and the last
// `fadeOutSeconds` fade to zero.
[[nodiscard]] engine::PcmClip Finish(Signal signal, float peak, double fadeOutSeconds);

// Equal-tempered frequency of a note name such as "C6"; throws std::invalid_argument
// naming the note when it does not parse.
[[nodiscard]] double Pitch(std::string_view noteName);
// A pitch glide through (seconds, Hz) points.
[[nodiscard]] Contour PitchPath(std::vector<ContourPoint> points);
// A level drawn through (seconds, level) points.
[[nodiscard]] Contour LevelPath(std::vector<ContourPoint> points);

// A falling or rising sine: the "pop" of a bubble, a drop landing, a soft button.
[[nodiscard]] Instrument Droplet(double slideFrom, double slideSeconds, double decay);
// A bright bell whose upper partials fade before its body.
[[nodiscard]] Instrument Bell(double decay);
// A round wooden bar.
[[nodiscard]] Instrument Marimba(double decay);
// A soft whistle or ocarina: nearly a pure sine, with a little vibrato.
[[nodiscard]] Instrument Whistle();
// A rubbery spring: sine and a little triangle an octave up.
[[nodiscard]] Instrument Spring(double decay);

// A struck sound: `instrument` held just through its attack and decay.
[[nodiscard]] Signal Strike(const Instrument& instrument, double frequency, float velocity = 1.0f);
// A struck glide: `instrument` held through its attack and decay while its pitch follows
// `frequencyHz`.
[[nodiscard]] Signal StrikeGlide(const Instrument& instrument, const Contour& frequencyHz,
                                 float velocity = 1.0f);

// `seconds` of seeded noise kept between `highPassHz` and `lowPassHz` (zero leaves that
// side open).
[[nodiscard]] Signal BandNoise(double seconds, uint64_t seed, double highPassHz, double lowPassHz);
// A burst of band noise shaped by a struck envelope: `attack` up, `decay` down to silence.
[[nodiscard]] Signal NoiseHit(double attack, double decay, uint64_t seed, double highPassHz,
                              double lowPassHz);

// Keeps the part of `signal` within `widthRatio` above and below `centreHz` as it moves,
// with steep sides, so that noise becomes a whoosh or a swish rather than a hiss.
void KeepBand(Signal& signal, const Contour& centreHz, double widthRatio);

// A pitch that wobbles round a centre gliding from `centreHz` to `endHz`,
// `cyclesPerSecond` times a second, the swing narrowing from `octaves` either side to
// nothing by `seconds`: something soft and bouncy settling.
[[nodiscard]] Contour Wobble(double centreHz, double endHz, double seconds, double cyclesPerSecond,
                             double octaves);

// A level that swings between `low` and 1 `cyclesPerSecond` times a second over `seconds`:
// the bumps of a rolling pin, the flutter of something wet, a flame's flicker.
[[nodiscard]] Contour Pulsing(double seconds, double cyclesPerSecond, double low);

}  // namespace assetgen
