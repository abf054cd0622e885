#include "tools/assetgen/clips/mixing_sounds.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "tools/assetgen/clips/clip_recipe.hpp"
#include "tools/assetgen/clips/effect_kit.hpp"
#include "tools/assetgen/synth/filter.hpp"
#include "tools/assetgen/synth/noise.hpp"
#include "tools/assetgen/synth/scatter.hpp"
#include "tools/assetgen/synth/shape.hpp"

namespace assetgen {
namespace {

constexpr int kRate = kClipSampleRate;

// Uniform in [0, 1): for the small differences between the grains of a shower.
double Unit(Noise& noise) { return 0.5 + 0.5 * noise.Next(); }

// A shower of `count` grains of high noise over [from, to), each a few milliseconds long,
// thinning out towards the end.
Signal Grains(double length, int count, double from, double to, uint64_t seed, double lowHz,
              double highHz) {
  Signal out = Silence(length);
  Noise spread(seed);
  const auto times = ScatterTimes(count, from, to, seed + 1);
  for (std::size_t i = 0; i < times.size(); ++i) {
    const double along = (times[i] - from) / (to - from);
    const auto gain = static_cast<float>((0.45 + 0.55 * Unit(spread)) * (1.0 - 0.6 * along));
    const double decay = 0.006 + 0.01 * Unit(spread);
    Place(out, NoiseHit(0.0008, decay, seed + 100 + i, lowHz, highHz), times[i], gain);
  }
  return out;
}

}  // namespace

engine::PcmClip RenderWaterPour() {
  constexpr double kLength = 0.75;
  Signal out = Silence(kLength);
  // The splash opens bright and settles to a duller wash.
  Signal splash = BandNoise(0.5, 0x5A1A5, 350.0, 0.0);
  ApplyFilterSweep(splash, FilterKind::LowPass,
                   PitchPath({{0.0, 4500.0}, {0.12, 2400.0}, {0.5, 800.0}}), kRate);
  ApplyEnvelope(splash, {0.008, 0.42, 0.0, 0.0}, 0.428, kRate);
  Place(out, splash, 0.0, 0.9f);

  // Then bubbles rise through the water, each closing a little higher or lower.
  const Instrument bubble = Droplet(0.6, 0.04, 0.07);
  Noise spread(0xB0BB1E);
  const auto times = ScatterTimes(7, 0.07, 0.6, 0xB0B);
  for (std::size_t i = 0; i < times.size(); ++i) {
    const double hz = 520.0 + 700.0 * Unit(spread);
    const auto gain = static_cast<float>(0.55 - 0.04 * static_cast<double>(i));
    Place(out, Strike(bubble, hz), times[i], gain);
  }
  return Finish(std::move(out), 0.7f, 0.04);
}

engine::PcmClip RenderFlourPuff() {
  constexpr double kLength = 0.4;
  Signal puff = BandNoise(kLength, 0xF100, 80.0, 0.0);
  ApplyFilterSweep(puff, FilterKind::LowPass,
                   PitchPath({{0.0, 1700.0}, {0.08, 900.0}, {kLength, 300.0}}), kRate);
  ApplyEnvelope(puff, {0.02, 0.33, 0.0, 0.0}, 0.35, kRate);

  Signal out = Silence(kLength);
  Place(out, puff, 0.0, 1.0f);
  // The little heap landing in the bowl.
  Place(out, Strike(Droplet(1.6, 0.05, 0.12), 140.0), 0.005, 0.35f);
  return Finish(std::move(out), 0.7f, 0.04);
}

engine::PcmClip RenderOilGlug() {
  Instrument glug;
  glug.layers = {{Waveform::Sine, 1.0, 1.0f, 0.0}, {Waveform::Triangle, 2.0, 0.15f, 10.0}};
  glug.envelope = {0.006, 0.11, 0.0, 0.01};

  Signal out = Silence(0.55);
  // Each glug is a bubble of air: its pitch climbs fast as it closes.
  constexpr std::array<double, 3> kStarts = {0.0, 0.16, 0.33};
  constexpr std::array<double, 3> kPitches = {300.0, 360.0, 270.0};
  for (std::size_t i = 0; i < kStarts.size(); ++i) {
    const double hz = kPitches[i];
    const Contour path = PitchPath({{0.0, hz * 0.6}, {0.05, hz}, {0.116, hz * 1.12}});
    Place(out, StrikeGlide(glug, path), kStarts[i], i == 1 ? 0.85f : 1.0f);
  }
  ApplyFilter(out, FilterKind::LowPass, 1500.0, kRate, Ending::OneShot);
  return Finish(std::move(out), 0.7f, 0.03);
}

engine::PcmClip RenderSaltSprinkle() {
  Signal out = Grains(0.5, 24, 0.0, 0.42, 0x5A17, 3500.0, 9000.0);
  return Finish(std::move(out), 0.7f, 0.03);
}

engine::PcmClip RenderSugarSprinkle() {
  constexpr double kLength = 0.7;
  Signal out = Grains(kLength, 20, 0.0, 0.5, 0x5E6A, 2500.0, 7000.0);

  // Glints of high bells among the grains.
  constexpr std::array<std::string_view, 5> kGlints = {"C7", "E7", "G7", "D7", "A7"};
  const Instrument glint = Bell(0.16);
  const auto times = ScatterTimes(static_cast<int>(kGlints.size()), 0.02, 0.48, 0x6117);
  for (std::size_t i = 0; i < times.size(); ++i)
    Place(out, Strike(glint, Pitch(kGlints[i])), times[i], 0.22f);
  return Finish(std::move(out), 0.7f, 0.04);
}

engine::PcmClip RenderCandySparkle() {
  constexpr double kLength = 1.0;
  Signal out = Silence(kLength);
  // A quick run up a bright scale, each bell still ringing under the next.
  constexpr std::array<std::string_view, 9> kRun = {"C6", "D6", "E6", "G6", "A6",
                                                    "C7", "D7", "E7", "G7"};
  const Instrument bell = Bell(0.45);
  for (std::size_t i = 0; i < kRun.size(); ++i) {
    const auto gain = static_cast<float>(0.5 + 0.04 * static_cast<double>(i));
    Place(out, Strike(bell, Pitch(kRun[i])), 0.05 * static_cast<double>(i), gain);
  }

  // A fine shimmer of air that twinkles as it fades.
  Signal shimmer = BandNoise(0.85, 0xCA4D1, 5000.0, 10000.0);
  ApplyLevel(shimmer, Pulsing(0.85, 14.0, 0.25), kRate);
  ApplyEnvelope(shimmer, {0.15, 0.7, 0.0, 0.0}, 0.85, kRate);
  Place(out, shimmer, 0.1, 0.35f);
  return Finish(std::move(out), 0.7f, 0.06);
}

engine::PcmClip RenderWhiskSwish() {
  // One pass of the whisk: air whose band rises and falls as the wires sweep through.
  const auto swish = [](uint64_t seed, double length, double topHz) {
    Signal air = BandNoise(length, seed, 0.0, 0.0);
    const double middle = length * 0.45;
    KeepBand(air, PitchPath({{0.0, 1300.0}, {middle, topHz}, {length, 1600.0}}), 1.7);
    ApplyLevel(air, LevelPath({{0.0, 0.0}, {middle, 1.0}, {length, 0.0}}), kRate);
    return air;
  };
  Signal out = Silence(0.42);
  Place(out, swish(0x5715, 0.18, 4200.0), 0.0, 1.0f);
  Place(out, swish(0x5716, 0.2, 3600.0), 0.2, 0.85f);
  return Finish(std::move(out), 0.7f, 0.02);
}

engine::PcmClip RenderMixDoneChime() {
  Signal out = Silence(0.8);
  Place(out, Strike(Marimba(0.2), Pitch("G5")), 0.0, 0.7f);
  const Instrument bell = Bell(0.6);
  Place(out, Strike(bell, Pitch("C6")), 0.1, 0.6f);
  Place(out, Strike(bell, Pitch("E6")), 0.1, 0.8f);
  // Two small glints on top, like light catching the bowl.
  const Instrument glint = Bell(0.2);
  Place(out, Strike(glint, Pitch("G7")), 0.2, 0.18f);
  Place(out, Strike(glint, Pitch("C8")), 0.27, 0.14f);
  return Finish(std::move(out), 0.7f, 0.06);
}

}  // namespace assetgen
