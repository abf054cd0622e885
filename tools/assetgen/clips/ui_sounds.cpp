#include "tools/assetgen/clips/ui_sounds.hpp"

#include <utility>

#include "tools/assetgen/clips/clip_recipe.hpp"
#include "tools/assetgen/clips/effect_kit.hpp"
#include "tools/assetgen/synth/filter.hpp"
#include "tools/assetgen/synth/instrument.hpp"
#include "tools/assetgen/synth/mix.hpp"
#include "tools/assetgen/synth/noise.hpp"
#include "tools/assetgen/synth/sequence.hpp"
#include "tools/assetgen/synth/shape.hpp"

namespace assetgen {
namespace {

constexpr int kRate = kClipSampleRate;

}  // namespace

engine::PcmClip RenderButtonClick() {
  Signal out = Silence(0.12);
  const Instrument body = Droplet(2.0, 0.02, 0.09);
  MixInto(out, RenderNote(body, 520.0, body.envelope.attack + body.envelope.decay, kRate), 1.0f);

  // A few milliseconds of dulled noise give the press its tactile edge.
  Signal tick = Silence(0.006);
  Noise noise(0xC11C);
  for (float& x : tick) x = noise.Next();
  FadeIn(tick, 0.001, kRate);
  FadeOut(tick, 0.005, kRate);
  ApplyFilter(tick, FilterKind::LowPass, 2500.0, kRate, Ending::OneShot);
  MixInto(out, tick, 0.3f);
  return Finish(std::move(out), 0.7f, 0.015);
}

engine::PcmClip RenderPop() {
  Signal out = Silence(0.2);
  // A bubble's pitch rises as it closes; the second, smaller bubble follows just after.
  const Instrument big = Droplet(0.5, 0.05, 0.12);
  const Instrument small = Droplet(0.55, 0.04, 0.09);
  MixInto(out, RenderNote(big, 880.0, big.envelope.attack + big.envelope.decay, kRate), 1.0f);
  MixInto(out, RenderNote(small, 1320.0, small.envelope.attack + small.envelope.decay, kRate),
          0.55f, FrameAtSeconds(0.065));
  return Finish(std::move(out), 0.7f, 0.02);
}

engine::PcmClip RenderChime() {
  Instrument bell;
  bell.layers = {{Waveform::Sine, 1.0, 1.0f, 0.0},
                 {Waveform::Sine, 2.0, 0.4f, 4.0},
                 {Waveform::Sine, 3.0, 0.18f, 8.0},
                 {Waveform::Sine, 4.2, 0.08f, 12.0}};
  bell.envelope = {0.002, 0.7, 0.0, 0.05};
  bell.legato = 1.0;
  // At 60 beats a minute a beat is a second, so the notes are placed in seconds.
  Sequence chime(kRate, 60.0, 0.8, Ending::OneShot);
  chime.AddNotes(bell, 0.0, "C6", 0.7, 0.8f);
  chime.AddNotes(bell, 0.06, "E6", 0.7, 0.75f);
  chime.AddNotes(bell, 0.12, "G6", 0.7, 0.7f);
  return Finish(chime.Output(), 0.7f, 0.08);
}

engine::PcmClip RenderPopupSlide() {
  constexpr double kLength = 0.38;
  // Air brushing past as the popup slides in: a band of noise that rises and opens.
  Signal air = BandNoise(kLength, 0x511DE, 0.0, 0.0);
  KeepBand(air, PitchPath({{0.0, 600.0}, {0.3, 2600.0}}), 1.8);
  ApplyLevel(air, LevelPath({{0.0, 0.0}, {0.2, 1.0}, {kLength, 0.0}}), kRate);

  // A faint rising tone under the air, so the slide has a direction.
  Instrument glide = Whistle();
  glide.envelope = {0.06, 0.2, 0.0, 0.02};
  Signal out = Silence(kLength);
  Place(out, air, 0.0, 1.0f);
  Place(out, StrikeGlide(glide, PitchPath({{0.0, 330.0}, {0.26, 620.0}})), 0.02, 0.12f);
  return Finish(std::move(out), 0.7f, 0.03);
}

engine::PcmClip RenderAlreadyDone() {
  // Two round taps falling to the home note, dulled: a kind "that one's in", never a buzz
  // that could sound like a mistake.
  Signal out = Silence(0.3);
  Place(out, Strike(Marimba(0.1), Pitch("G5"), 0.7f), 0.0, 0.8f);
  Place(out, Strike(Marimba(0.16), Pitch("C5"), 0.8f), 0.09, 1.0f);
  ApplyFilter(out, FilterKind::LowPass, 2200.0, kRate, Ending::OneShot);
  return Finish(std::move(out), 0.5f, 0.03);
}

engine::PcmClip RenderUndoRewind() {
  constexpr double kLength = 0.3;
  // A tape running backwards: the swish swells as it goes instead of dying away.
  Signal air = BandNoise(kLength, 0x0DD0, 0.0, 0.0);
  KeepBand(air, PitchPath({{0.0, 3200.0}, {0.24, 900.0}}), 1.6);
  ApplyLevel(air, LevelPath({{0.0, 0.0}, {0.18, 1.0}, {0.26, 0.0}}), kRate);

  Instrument blip = Droplet(1.0, 0.0, 0.2);
  blip.envelope = {0.01, 0.2, 0.0, 0.03};
  Signal out = Silence(kLength);
  Place(out, air, 0.0, 0.35f);
  Place(out, StrikeGlide(blip, PitchPath({{0.0, 990.0}, {0.2, 520.0}})), 0.02, 1.0f);
  return Finish(std::move(out), 0.55f, 0.03);
}

engine::PcmClip RenderRedoForward() {
  constexpr double kLength = 0.28;
  Signal air = BandNoise(kLength, 0xF0D0, 0.0, 0.0);
  KeepBand(air, PitchPath({{0.0, 900.0}, {0.2, 3200.0}}), 1.6);
  ApplyLevel(air, LevelPath({{0.0, 0.0}, {0.04, 1.0}, {0.2, 0.0}}), kRate);

  Instrument blip = Droplet(1.0, 0.0, 0.16);
  blip.envelope = {0.006, 0.16, 0.0, 0.03};
  Signal out = Silence(kLength);
  Place(out, air, 0.0, 0.35f);
  Place(out, StrikeGlide(blip, PitchPath({{0.0, 520.0}, {0.15, 990.0}})), 0.0, 1.0f);
  Place(out, Strike(Bell(0.1), Pitch("B6"), 0.6f), 0.14, 0.25f);
  return Finish(std::move(out), 0.55f, 0.03);
}

engine::PcmClip RenderPageTurn() {
  constexpr double kLength = 0.4;
  // The page brushing the one under it: papery noise, its band lifting and settling.
  Signal paper = BandNoise(kLength, 0x9A6E, 600.0, 0.0);
  KeepBand(paper, PitchPath({{0.0, 1600.0}, {0.14, 4200.0}, {0.3, 2000.0}}), 2.0);
  ApplyLevel(paper, LevelPath({{0.0, 0.0}, {0.06, 0.6}, {0.16, 1.0}, {0.3, 0.15}, {kLength, 0.0}}),
             kRate);
  // The page landing flat: a short, dull puff.
  Signal flap = NoiseHit(0.004, 0.07, 0xF1A9, 150.0, 900.0);
  Signal out = Silence(kLength);
  Place(out, paper, 0.0, 1.0f);
  Place(out, flap, 0.27, 0.7f);
  return Finish(std::move(out), 0.55f, 0.04);
}

}  // namespace assetgen
