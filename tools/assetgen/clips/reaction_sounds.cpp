/*
 * Builds short one-shot effects by placing notes, glides and noise bursts, timed in seconds, on a
 * bed of silence. The bed's length is the clip's length, since whatever runs past its end is
 * dropped. Overlapping sounds add up, so the gains set only the balance between parts. Finish
 * comes last, after any filter, and gives each clip the same 0.7 peak target and a fade to zero.
 */
#include "tools/assetgen/clips/reaction_sounds.hpp"

#include <array>
#include <string_view>
#include <utility>

#include "tools/assetgen/clips/clip_recipe.hpp"
#include "tools/assetgen/clips/effect_kit.hpp"
#include "tools/assetgen/synth/filter.hpp"
#include "tools/assetgen/synth/shape.hpp"

namespace assetgen {
namespace {

constexpr int kRate = kClipSampleRate;

// Plays `notes` one after another, `step` seconds apart, from `start`.
template <std::size_t N>
void Run(Signal& out, const Instrument& instrument, const std::array<std::string_view, N>& notes,
         double start, double step, float gain) {
  // Notes are added, not cut off by the next one, so a long decay rings on under those that
  // follow. With start 0.34 and step 0.07, three notes fall at 0.34, 0.41 and 0.48 s.
  for (std::size_t i = 0; i < N; ++i)
    Place(out, Strike(instrument, Pitch(notes[i])), start + step * static_cast<double>(i), gain);
}

// A rubber toy being squeezed: a buzzy tone that jumps up and wavers fast.
Signal Squeak(double fromHz, double peakHz, double seconds) {
  Instrument toy;
  toy.layers = {{Waveform::Square, 1.0, 0.3f, 0.0}, {Waveform::Sine, 1.0, 0.7f, 0.0}};
  toy.envelope = {0.01, 0.05, 0.7, 0.04};
  toy.vibratoHz = 20.0;
  toy.vibratoCents = 40.0;
  // The release sounds after the gate closes, so it is taken off to make the whole squeak last
  // `seconds`: 0.19 gives a gate of 0.15. `seconds` must be above 0.05, or the pitch points below
  // would be out of order.
  const double gate = seconds - toy.envelope.release;
  Signal squeak = RenderGlide(
      toy, PitchPath({{0.0, fromHz}, {0.05, peakHz}, {seconds, peakHz * 0.88}}), gate, kRate);
  ApplyFilter(squeak, FilterKind::LowPass, 3000.0, kRate, Ending::OneShot);
  return squeak;
}

}  // namespace

engine::PcmClip RenderHappyIntro() {
  Signal out = Silence(1.0);
  // The run strikes at 0, 0.08 and 0.16 s, and the bells answer at 0.26 s with a decay that is
  // over by about 0.91 s, before the closing fade starts at 0.94 s.
  Run(out, Marimba(0.25), std::to_array<std::string_view>({"C5", "E5", "G5"}), 0.0, 0.08, 0.8f);
  const Instrument bell = Bell(0.65);
  Place(out, Strike(bell, Pitch("C6")), 0.26, 0.7f);
  Place(out, Strike(bell, Pitch("E6")), 0.26, 0.55f);
  Run(out, Bell(0.25), std::to_array<std::string_view>({"G7", "E7", "C8"}), 0.34, 0.07, 0.14f);
  return Finish(std::move(out), 0.7f, 0.06);
}

engine::PcmClip RenderCuriousIntro() {
  Signal out = Silence(1.0);
  Instrument whistle = Whistle();
  Place(out, RenderGlide(whistle, PitchPath({{0.0, Pitch("G5")}, {0.3, Pitch("D6")}}), 0.3, kRate),
        0.0, 0.8f);
  // Two plucks that do not come home, like a question left open.
  const Instrument pluck = Marimba(0.3);
  // The whistle is let go at 0.3 s, which leaves a short pause before the plucks. They leap a
  // fifth upwards, as the whistle did.
  Place(out, Strike(pluck, Pitch("A5")), 0.5, 0.8f);
  Place(out, Strike(pluck, Pitch("E6")), 0.66, 0.7f);
  return Finish(std::move(out), 0.7f, 0.05);
}

engine::PcmClip RenderDisappointedIntro() {
  Instrument soft;
  soft.layers = {{Waveform::Triangle, 1.0, 1.0f, 0.0}, {Waveform::Sine, 2.0, 0.2f, 3.0}};
  soft.envelope = {0.025, 0.2, 0.6, 0.12};
  Signal out = Silence(1.1);
  constexpr std::array<std::string_view, 2> kFalling = {"E5", "C5"};
  // Each note is held 0.2 s and released over 0.12 s, so it still sounds for 0.07 s after the next
  // one starts, and the line stays joined.
  for (std::size_t i = 0; i < kFalling.size(); ++i)
    Place(out, RenderNote(soft, Pitch(kFalling[i]), 0.2, kRate), 0.25 * static_cast<double>(i),
          0.8f);
  // A copy, so the wavering and the longer release belong to the last note alone.
  Instrument last = soft;
  last.vibratoHz = 5.0;
  last.vibratoCents = 15.0;
  last.envelope.release = 0.25;
  const double a4 = Pitch("A4");
  // The pitch sags by 3%, about half a semitone (440 to 427 Hz). Gate and release reach 0.5 + 0.45
  // + 0.25 = 1.2 s, past the 1.1 s bed, so the tail is cut there and the fade in Finish brings it
  // smoothly to zero.
  Place(out, RenderGlide(last, PitchPath({{0.0, a4}, {0.5, a4 * 0.97}}), 0.45, kRate), 0.5, 0.9f);
  Signal mellow = std::move(out);
  ApplyFilter(mellow, FilterKind::LowPass, 2500.0, kRate, Ending::OneShot);
  return Finish(std::move(mellow), 0.7f, 0.06);
}

engine::PcmClip RenderSpicyIntro() {
  Signal out = Silence(1.0);
  Instrument zip;
  zip.layers = {{Waveform::Square, 1.0, 0.4f, 0.0}, {Waveform::Sine, 1.0, 0.6f, 0.0}};
  // With no sustain, each note dies away in about 0.064 s, slightly longer than the 0.045 s step,
  // so the run blurs together without gaps.
  zip.envelope = {0.004, 0.06, 0.0, 0.02};
  Run(out, zip, std::to_array<std::string_view>({"C5", "D5", "E5", "G5", "A5", "C6"}), 0.0, 0.045,
      0.7f);
  // "Whee!": a whistle shooting up as the heat hits.
  const Instrument whistle = Whistle();
  Place(out,
        RenderGlide(whistle, PitchPath({{0.0, Pitch("C6")}, {0.22, Pitch("C7")}}), 0.26, kRate),
        0.28, 0.55f);
  // A little sizzle under it all.
  Signal sizzle = BandNoise(0.5, 0x5122, 3500.0, 9000.0);
  ApplyLevel(sizzle, Pulsing(0.5, 23.0, 0.35), kRate);
  // Attack and decay add up to the full 0.5 s of noise, so the sizzle reaches silence just as it
  // runs out.
  ApplyEnvelope(sizzle, {0.05, 0.45, 0.0, 0.0}, 0.5, kRate);
  Place(out, sizzle, 0.3, 0.3f);
  // Filters the whole mix, so it dulls the square wave's edge and also the top of the sizzle,
  // whose band reaches 9000 Hz.
  ApplyFilter(out, FilterKind::LowPass, 6000.0, kRate, Ending::OneShot);
  return Finish(std::move(out), 0.7f, 0.05);
}

engine::PcmClip RenderTouchBoingUp() {
  Instrument spring = Spring(0.3);
  spring.vibratoHz = 12.0;
  spring.vibratoCents = 60.0;
  Signal out = Silence(0.35);
  // Climbs more than an octave in 0.2 s, then the rest of the 0.3 s decay leaves the wobble to be
  // heard.
  Place(out, StrikeGlide(spring, PitchPath({{0.0, 220.0}, {0.2, 520.0}})), 0.0);
  return Finish(std::move(out), 0.7f, 0.03);
}

engine::PcmClip RenderTouchSqueak() {
  Signal out = Silence(0.22);
  // The 0.19 s squeak ends before the fade begins at 0.20 s, so its own release is left untouched.
  Place(out, Squeak(1100.0, 1500.0, 0.19), 0.0);
  return Finish(std::move(out), 0.7f, 0.02);
}

engine::PcmClip RenderTouchGiggle() {
  Instrument giggle;
  giggle.layers = {{Waveform::Sine, 1.0, 1.0f, 0.0}, {Waveform::Triangle, 2.0, 0.15f, 0.0}};
  giggle.envelope = {0.006, 0.045, 0.0, 0.01};
  giggle.vibratoHz = 18.0;
  giggle.vibratoCents = 30.0;
  Signal out = Silence(0.45);
  // Five little "hee"s, each falling a touch, the whole run falling too.
  constexpr std::array<double, 5> kPitches = {1050.0, 980.0, 1000.0, 900.0, 840.0};
  for (std::size_t i = 0; i < kPitches.size(); ++i) {
    const double hz = kPitches[i];
    // A "hee" lasts about 0.051 s and they start 0.075 s apart, so a small silence separates them;
    // without it they would merge into one warble. The first slides from 1134 down to 1050 Hz.
    Place(out, StrikeGlide(giggle, PitchPath({{0.0, hz * 1.08}, {0.05, hz}})),
          0.075 * static_cast<double>(i), i == 0 ? 1.0f : 0.85f);
  }
  return Finish(std::move(out), 0.7f, 0.03);
}

engine::PcmClip RenderTouchTing() {
  Signal out = Silence(0.6);
  const Instrument bell = Bell(0.55);
  Place(out, Strike(bell, Pitch("A6")), 0.0);
  // A fifth above the main note and at a quarter of its level, so it brightens the ting instead of
  // sounding as a second note.
  Place(out, Strike(bell, Pitch("E7")), 0.0, 0.25f);
  return Finish(std::move(out), 0.7f, 0.05);
}

engine::PcmClip RenderTouchDoubleSqueak() {
  Signal out = Silence(0.34);
  Place(out, Squeak(1000.0, 1350.0, 0.13), 0.0, 0.85f);
  // The first squeak is over at 0.13 s, leaving 0.03 s of silence so that two are heard. The
  // second is higher, longer and louder.
  Place(out, Squeak(1200.0, 1650.0, 0.15), 0.16);
  return Finish(std::move(out), 0.7f, 0.02);
}

engine::PcmClip RenderTouchWobbleDown() {
  // The wobble settles over the same 0.46 s as the spring's decay. A quarter octave either side of
  // 440 Hz means the swing starts out between about 370 and 523 Hz.
  Signal boing = StrikeGlide(Spring(0.46), Wobble(440.0, 280.0, 0.46, 10.0, 0.25));
  ApplyFilter(boing, FilterKind::LowPass, 2800.0, kRate, Ending::OneShot);
  Signal out = Silence(0.5);
  Place(out, boing, 0.0);
  return Finish(std::move(out), 0.7f, 0.03);
}

engine::PcmClip RenderTouchBubbles() {
  Signal out = Silence(0.3);
  constexpr std::array<double, 3> kPitches = {600.0, 800.0, 1050.0};
  for (std::size_t i = 0; i < kPitches.size(); ++i)
    Place(out, Strike(Droplet(0.55, 0.04, 0.1), kPitches[i]), 0.06 * static_cast<double>(i),
          1.0f - 0.12f * static_cast<float>(i));
  return Finish(std::move(out), 0.7f, 0.03);
}

engine::PcmClip RenderTouchFallingChime() {
  Signal out = Silence(0.7);
  const Instrument bell = Bell(0.5);
  Place(out, Strike(bell, Pitch("G6")), 0.0, 0.8f);
  // The lower note is the louder one, so the chime comes to rest on it while the first still
  // rings.
  Place(out, Strike(bell, Pitch("C6")), 0.11);
  return Finish(std::move(out), 0.7f, 0.05);
}

engine::PcmClip RenderTouchSlideWhistle() {
  Instrument whistle = Whistle();
  whistle.vibratoHz = 7.0;
  whistle.vibratoCents = 20.0;
  const Contour path = PitchPath({{0.0, 600.0}, {0.18, 1400.0}, {0.38, 800.0}});
  Signal out = Silence(0.45);
  // The gate closes at 0.36 s, before the path ends at 0.38 s, so the whistle is let go while
  // still falling.
  Place(out, RenderGlide(whistle, path, 0.36, kRate), 0.0);
  return Finish(std::move(out), 0.7f, 0.03);
}

engine::PcmClip RenderMunch() {
  Signal out = Silence(0.55);
  // The bite: bright crunch over a low, dull knock of the jaw.
  Place(out, NoiseHit(0.004, 0.09, 71, 1800.0, 7000.0), 0.0, 0.9f);
  // A second, brighter crunch 0.035 s behind the first roughens the bite; its own seed gives it
  // different noise.
  Place(out, NoiseHit(0.003, 0.05, 72, 2500.0, 9000.0), 0.035, 0.5f);
  Place(out, Strike(Droplet(0.7, 0.03, 0.07), 180.0), 0.0, 0.6f);
  // Two chews, each a muffled squelch a little quieter than the last.
  for (int i = 0; i < 2; ++i) {
    // The chews fall at 0.2 and 0.36 s with gains of 0.55 and 0.40. The seed moves on with `i`, so
    // the second is not a quieter copy of the first.
    const double at = 0.2 + 0.16 * static_cast<double>(i);
    const float gain = 0.55f - 0.15f * static_cast<float>(i);
    Place(out, NoiseHit(0.01, 0.08, 73 + static_cast<uint64_t>(i), 300.0, 1400.0), at, gain);
    Place(out, Strike(Droplet(0.8, 0.05, 0.06), 140.0), at, gain * 0.6f);
  }
  return Finish(std::move(out), 0.7f, 0.03);
}

}  // namespace assetgen
