/*
 * Renders the oven's clips from struck tones, woodblocks and filtered noise. Each one adds its
 * parts to a silent bus at fixed or scattered times, then passes the bus to Finish. Bus lengths
 * leave room for the last part to die away before the closing fade cuts in.
 */
#include "tools/assetgen/clips/oven_sounds.hpp"

#include <utility>

#include "tools/assetgen/clips/clip_recipe.hpp"
#include "tools/assetgen/clips/effect_kit.hpp"
#include "tools/assetgen/synth/drums.hpp"
#include "tools/assetgen/synth/scatter.hpp"
#include "tools/assetgen/synth/shape.hpp"

namespace assetgen {
namespace {

constexpr int kRate = kClipSampleRate;

}  // namespace

engine::PcmClip RenderOvenFlame() {
  constexpr double kLength = 1.0;
  Signal air = BandNoise(kLength, 0xF14E, 0.0, 0.0);
  // A ratio of 2 lets through 190 to 760 Hz at the start and 450 to 1800 Hz at the middle, so the
  // flame brightens and dulls again.
  KeepBand(air, PitchPath({{0.0, 380.0}, {0.5, 900.0}, {kLength, 420.0}}), 2.0);
  // Silent at both ends, so the next play picks up where this one left off.
  ApplyLevel(air, LevelPath({{0.0, 0.0}, {0.4, 1.0}, {0.6, 1.0}, {kLength, 0.0}}), kRate);
  // Levels multiply, so this flicker between 0.75 and 1 rides on the swell above and leaves its
  // silent ends silent.
  ApplyLevel(air, Pulsing(kLength, 7.0, 0.75), kRate);

  Signal out = Silence(kLength);
  Place(out, air, 0.0, 1.0f);
  // A few quiet crackles from the wood.
  const auto times = ScatterTimes(4, 0.2, 0.8, 0xF14F);
  // Adding the index to the seed gives each crackle its own noise.
  for (std::size_t i = 0; i < times.size(); ++i)
    Place(out, NoiseHit(0.0008, 0.006, 0xF150 + i, 1500.0, 5000.0), times[i], 0.2f);
  return Finish(std::move(out), 0.7f, 0.03);
}

engine::PcmClip RenderOvenTickTock() {
  // Tick at 0 and tock at 0.5 in a clip of exactly 1 s keep the beat even when it is played back
  // to back.
  Signal out = Silence(1.0);
  // The tick is higher and has a little click of the spring; the tock is rounder.
  Place(out, Woodblock(kRate, 1700.0), 0.0, 1.0f);
  Place(out, NoiseHit(0.0005, 0.004, 0x71C, 3000.0, 8000.0), 0.0, 0.25f);
  Place(out, Strike(Marimba(0.12), 1700.0), 0.0, 0.35f);
  Place(out, Woodblock(kRate, 1150.0), 0.5, 0.9f);
  Place(out, Strike(Marimba(0.14), 1150.0), 0.5, 0.35f);
  return Finish(std::move(out), 0.7f, 0.05);
}

engine::PcmClip RenderOvenDing() {
  Instrument bell;
  bell.layers = {{Waveform::Sine, 1.0, 1.0f, 0.0},
                 {Waveform::Sine, 2.0, 0.35f, 3.0},
                 {Waveform::Sine, 2.92, 0.2f, 6.0},
                 {Waveform::Sine, 4.1, 0.08f, 10.0},
                 {Waveform::Sine, 5.4, 0.04f, 14.0}};
  // The strike lasts 0.002 + 1.3 + 0.05 = 1.352 s, inside the 1.4 s bus, and its decay is over
  // before the final 0.06 s fade begins.
  bell.envelope = {0.002, 1.3, 0.0, 0.05};
  // A faint shimmer, as a real bell beats against itself.
  bell.vibratoHz = 5.0;
  bell.vibratoCents = 4.0;

  Signal out = Silence(1.4);
  Place(out, Strike(bell, Pitch("A5")), 0.0);
  Place(out, NoiseHit(0.0005, 0.005, 0xD146, 2000.0, 7000.0), 0.0, 0.2f);
  return Finish(std::move(out), 0.7f, 0.06);
}

engine::PcmClip RenderGoodHeatBlip() {
  Instrument blip;
  blip.layers = {{Waveform::Sine, 1.0, 1.0f, 0.0}, {Waveform::Sine, 2.0, 0.15f, 12.0}};
  blip.envelope = {0.004, 0.12, 0.0, 0.02};
  blip.slideFrom = 0.94;
  blip.slideSeconds = 0.02;
  Signal out = Silence(0.3);
  Place(out, Strike(blip, Pitch("E6")), 0.0, 0.7f);
  // Starts while the first note is still decaying, so the two run together as one quick upward
  // step.
  Place(out, Strike(blip, Pitch("B6")), 0.07, 1.0f);
  return Finish(std::move(out), 0.7f, 0.03);
}

engine::PcmClip RenderHeatWarning() {
  Instrument note;
  note.layers = {{Waveform::Sine, 1.0, 1.0f, 0.0}, {Waveform::Triangle, 1.0, 0.25f, 4.0}};
  note.envelope = {0.02, 0.16, 0.0, 0.05};
  Signal out = Silence(0.5);
  Place(out, Strike(note, Pitch("A5")), 0.0, 0.8f);
  // The first note has decayed by 0.18 s, so this lower one is heard separately.
  Place(out, Strike(note, Pitch("E5")), 0.2, 0.8f);
  // Peaks at 0.5 where the other oven clips use 0.7, which keeps the warning gentle.
  return Finish(std::move(out), 0.5f, 0.04);
}

}  // namespace assetgen
