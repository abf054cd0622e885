#include "tools/assetgen/clips/sauce_sounds.hpp"

#include <cstdint>
#include <utility>

#include "tools/assetgen/clips/clip_recipe.hpp"
#include "tools/assetgen/clips/effect_kit.hpp"
#include "tools/assetgen/synth/shape.hpp"

namespace assetgen {
namespace {

constexpr int kRate = kClipSampleRate;

struct SquishShape {
  double seconds;
  uint64_t seed;
  // Where the wet noise's band sits at the start, at its widest and at the end.
  double startHz, middleHz, endHz;
  // The soft tone of the sauce moving under the spoon.
  double toneFromHz, toneToHz;
};

engine::PcmClip Squish(const SquishShape& shape) {
  const double length = shape.seconds;
  Signal wet = BandNoise(length, shape.seed, 0.0, 0.0);
  KeepBand(
      wet,
      PitchPath({{0.0, shape.startHz}, {length * 0.35, shape.middleHz}, {length, shape.endHz}}),
      2.2);
  // Little bubbles bursting in the sauce make the level flutter.
  ApplyLevel(wet, Pulsing(length, 32.0, 0.4), kRate);
  ApplyEnvelope(wet, {0.015, length - 0.02, 0.0, 0.0}, length - 0.005, kRate);

  Instrument tone = Spring(length * 0.7);
  tone.envelope.attack = 0.012;
  const Signal under =
      StrikeGlide(tone, PitchPath({{0.0, shape.toneFromHz}, {length, shape.toneToHz}}));

  Signal out = Silence(length);
  Place(out, wet, 0.0, 1.0f);
  Place(out, under, 0.0, 0.3f);
  return Finish(std::move(out), 0.7f, 0.03);
}

}  // namespace

engine::PcmClip RenderSauceBloop() {
  Instrument bloop = Spring(0.2);
  bloop.envelope.attack = 0.004;
  Signal out = Silence(0.25);
  Place(out, StrikeGlide(bloop, PitchPath({{0.0, 280.0}, {0.06, 620.0}, {0.2, 680.0}})), 0.0);
  return Finish(std::move(out), 0.7f, 0.03);
}

engine::PcmClip RenderSauceSquish() {
  return Squish({0.38, 0x5A0CE1, 500.0, 1700.0, 550.0, 260.0, 170.0});
}

engine::PcmClip RenderSauceSquishBack() {
  return Squish({0.32, 0x5A0CE2, 1400.0, 900.0, 420.0, 190.0, 290.0});
}

}  // namespace assetgen
