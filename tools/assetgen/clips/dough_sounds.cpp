/*
 * Builds two dough clips by layering. Separate signals are rendered, shaped by level, envelope or
 * filter, and placed on a silent bus whose length sets the clip's length. Finish takes the bus by
 * move and applies level and fade last.
 */
#include "tools/assetgen/clips/dough_sounds.hpp"

#include <utility>

#include "tools/assetgen/clips/clip_recipe.hpp"
#include "tools/assetgen/clips/effect_kit.hpp"
#include "tools/assetgen/synth/filter.hpp"
#include "tools/assetgen/synth/shape.hpp"

namespace assetgen {
namespace {

constexpr int kRate = kClipSampleRate;

}  // namespace

engine::PcmClip RenderRollerRumble() {
  constexpr double kLength = 0.8;
  constexpr Adsr kSwell = {0.08, 0.2, 0.8, 0.15};
  // Letting go 0.15 s early gives kSwell's release just enough time to reach silence as the 0.8 s
  // clip ends, so the two 0.15 values must change together.
  constexpr double kHeld = kLength - 0.15;

  // The pin on the dough: low noise whose level bumps eleven times a second.
  Signal rumble = BandNoise(kLength, 0x2011, 40.0, 380.0);
  ApplyLevel(rumble, Pulsing(kLength, 11.0, 0.45), kRate);
  ApplyEnvelope(rumble, kSwell, kHeld, kRate);
  // A little of the dough's soft texture higher up, so small speakers hear the roll.
  Signal texture = BandNoise(kLength, 0x2012, 500.0, 1100.0);
  ApplyLevel(texture, Pulsing(kLength, 11.0, 0.2), kRate);
  ApplyEnvelope(texture, kSwell, kHeld, kRate);

  Instrument body;
  body.layers = {{Waveform::Sine, 1.0, 1.0f, 0.0}, {Waveform::Triangle, 2.0, 0.4f, 0.0}};
  body.envelope = kSwell;
  body.vibratoHz = 5.5;
  body.vibratoCents = 30.0;
  const Signal hum = RenderGlide(body, PitchPath({{0.0, 90.0}, {kLength, 104.0}}), kHeld, kRate);

  Signal out = Silence(kLength);
  Place(out, rumble, 0.0, 1.0f);
  Place(out, texture, 0.0, 0.7f);
  Place(out, hum, 0.0, 0.3f);
  return Finish(std::move(out), 0.7f, 0.04);
}

engine::PcmClip RenderDoughStretch() {
  Instrument spring = Spring(0.55);
  spring.vibratoHz = 11.0;
  spring.vibratoCents = 70.0;
  // The spring is held for 0.006 + 0.55 = 0.556 s, so a path ending at 0.56 s covers the strike,
  // and the 0.6 s bus still has room for its release.
  Signal boing = StrikeGlide(spring, PitchPath({{0.0, 190.0}, {0.38, 420.0}, {0.56, 400.0}}));
  ApplyFilter(boing, FilterKind::LowPass, 3000.0, kRate, Ending::OneShot);
  Signal out = Silence(0.6);
  Place(out, boing, 0.0);
  return Finish(std::move(out), 0.7f, 0.03);
}

}  // namespace assetgen
