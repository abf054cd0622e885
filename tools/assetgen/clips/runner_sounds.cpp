/*
 * Builds one-shot effects by layering small voices at set times. Most functions open a Silence
 * buffer, add notes, glides and noise to it with Place, Notes or SoftBump, and pass it to Finish
 * for the PcmClip; RenderRunStumble instead renders its voice first and pads it to length. Where a
 * filter is applied matters: on the buffer it shapes what has been mixed so far, on a voice before
 * Place it leaves the other voices alone. Nothing is kept between calls.
 */
#include "tools/assetgen/clips/runner_sounds.hpp"

#include <array>
#include <span>
#include <string_view>
#include <utility>

#include "tools/assetgen/clips/clip_recipe.hpp"
#include "tools/assetgen/clips/effect_kit.hpp"
#include "tools/assetgen/synth/filter.hpp"
#include "tools/assetgen/synth/scatter.hpp"
#include "tools/assetgen/synth/shape.hpp"

namespace assetgen {
namespace {

constexpr int kRate = kClipSampleRate;

// Strikes each note of `notes` at once or, with a `step`, one after another.
void Notes(Signal& out, const Instrument& instrument, std::span<const std::string_view> notes,
           double start, double step, float gain) {
  // A step of 0.0 gives every note the same start, which makes a chord. The span just views the
  // caller's names, so a temporary array in the call is enough: it lives until Notes returns.
  for (std::size_t i = 0; i < notes.size(); ++i)
    Place(out, Strike(instrument, Pitch(notes[i])), start + step * static_cast<double>(i), gain);
}

// A round, friendly chiptune voice for the runner's moves.
Instrument Bleep(double decay) {
  Instrument bleep;
  bleep.layers = {{Waveform::Square, 1.0, 0.25f, 0.0}, {Waveform::Sine, 1.0, 0.8f, 0.0}};
  // Zero sustain lets the voice fade by itself after `decay`, so it can be struck without a hold
  // time.
  bleep.envelope = {0.005, decay, 0.0, 0.02};
  return bleep;
}

Instrument MusicBox(double decay) {
  Instrument box;
  // The partial at 5.4 is not a whole multiple of the note, which adds a faint metallic edge; the
  // gains shrink as the partials rise, so the pitch stays clear.
  box.layers = {{Waveform::Sine, 1.0, 1.0f, 0.0},
                {Waveform::Sine, 2.0, 0.3f, 3.0},
                {Waveform::Sine, 3.0, 0.12f, 6.0},
                {Waveform::Sine, 5.4, 0.04f, 14.0}};
  box.envelope = {0.003, decay, 0.0, 0.05};
  return box;
}

// Landing on the ground, softly: a low falling thump and a puff of dust.
void SoftBump(Signal& out, double at, float gain) {
  Place(out, Strike(Droplet(1.8, 0.05, 0.16), 120.0), at, gain);
  // The puff scales with `gain`, so thump and dust keep their balance at any loudness.
  Place(out, NoiseHit(0.004, 0.12, 0xB0A9, 80.0, 700.0), at, 0.4f * gain);
}

using Names = std::array<std::string_view, 3>;

}  // namespace

engine::PcmClip RenderRunGo() {
  Signal out = Silence(0.7);
  Instrument swoop = Bleep(0.15);
  swoop.envelope.attack = 0.01;
  // The swoop arrives at 1050 Hz, close to C6, at 0.15 s, just as the chords below start with C6
  // as their lowest bell note. Move the glide's end and the chord start together.
  Place(out, StrikeGlide(swoop, PitchPath({{0.0, 350.0}, {0.15, 1050.0}})), 0.0, 0.6f);
  Notes(out, Bell(0.5), Names{"C6", "E6", "G6"}, 0.15, 0.0, 0.5f);
  Notes(out, Marimba(0.3), Names{"C5", "E5", "G5"}, 0.15, 0.0, 0.4f);
  return Finish(std::move(out), 0.7f, 0.05);
}

engine::PcmClip RenderHeartLost() {
  Instrument soft;
  soft.layers = {{Waveform::Triangle, 1.0, 1.0f, 0.0}, {Waveform::Sine, 2.0, 0.15f, 4.0}};
  soft.envelope = {0.01, 0.15, 0.5, 0.1};
  Signal out = Silence(0.5);
  // Held for 0.12 s with a release of 0.1 s, this note is still fading when the second enters at
  // 0.15 s, so the fall sounds joined.
  Place(out, RenderNote(soft, Pitch("E5"), 0.12, kRate), 0.0, 0.9f);
  const double b4 = Pitch("B4");
  Place(out, RenderGlide(soft, PitchPath({{0.0, b4}, {0.25, b4 * 0.96}}), 0.2, kRate), 0.15);
  // Keeps the triangle's highest harmonics from folding back as it glides.
  ApplyFilter(out, FilterKind::LowPass, 3000.0, kRate, Ending::OneShot);
  return Finish(std::move(out), 0.7f, 0.04);
}

engine::PcmClip RenderHighScore() {
  Signal out = Silence(1.3);
  constexpr std::array<std::string_view, 6> kRun = {"C5", "E5", "G5", "C6", "E6", "G6"};
  Notes(out, Marimba(0.22), kRun, 0.0, 0.06, 0.7f);
  const Instrument bell = Bell(0.8);
  constexpr std::array<std::string_view, 4> kChord = {"C6", "E6", "G6", "C7"};
  Notes(out, bell, kChord, 0.4, 0.0, 0.4f);
  // The count of 5 must not exceed the size of kGlints, because the loop below uses one index for
  // both. The glints fall between 0.48 and 0.95 s, over the chord struck at 0.4 s.
  const auto times = ScatterTimes(5, 0.48, 0.95, 0x5C0E);
  constexpr std::array<std::string_view, 5> kGlints = {"E7", "G7", "C8", "G7", "E7"};
  for (std::size_t i = 0; i < times.size(); ++i)
    Place(out, Strike(Bell(0.2), Pitch(kGlints[i])), times[i], 0.15f);
  return Finish(std::move(out), 0.7f, 0.08);
}

engine::PcmClip RenderRunEndSad() {
  Signal out = Silence(1.5);
  constexpr std::array<std::string_view, 3> kFalling = {"E5", "D5", "C5"};
  Notes(out, MusicBox(0.5), kFalling, 0.0, 0.26, 0.8f);
  Notes(out, MusicBox(0.65), std::array<std::string_view, 1>{"A4"}, 0.8, 0.0, 0.9f);

  Instrument pad;
  pad.layers = {{Waveform::Triangle, 1.0, 1.0f, 0.0}, {Waveform::Triangle, 1.004, 0.6f, 0.0}};
  pad.envelope = {0.08, 0.2, 0.6, 0.25};
  // An A minor chord under the last A4, starting with it at 0.8 s. Hold and release end at 1.4 s,
  // inside the buffer.
  for (const std::string_view note : Names{"A3", "C4", "E4"})
    Place(out, RenderNote(pad, Pitch(note), 0.35, kRate), 0.8, 0.12f);
  return Finish(std::move(out), 0.7f, 0.08);
}

engine::PcmClip RenderRunEndHappy() {
  Signal out = Silence(1.5);
  Notes(out, Marimba(0.25), Names{"C5", "E5", "G5"}, 0.0, 0.12, 0.7f);
  // G to C: the little tune comes home.
  Notes(out, Marimba(0.2), Names{"G5", "B5", "D6"}, 0.42, 0.0, 0.45f);
  constexpr std::array<std::string_view, 4> kHome = {"C6", "E6", "G6", "C7"};
  Notes(out, Bell(0.8), kHome, 0.62, 0.0, 0.4f);
  Notes(out, Marimba(0.4), Names{"C5", "E5", "G5"}, 0.62, 0.0, 0.35f);
  return Finish(std::move(out), 0.7f, 0.08);
}

engine::PcmClip RenderBoxOpen() {
  Signal out = Silence(0.7);
  // The lid: a round pop and a little knock.
  Place(out, Strike(Droplet(0.5, 0.03, 0.1), 500.0), 0.0, 0.9f);
  Place(out, NoiseHit(0.001, 0.03, 0xB0C5, 150.0, 1500.0), 0.0, 0.3f);
  // Magic rising out of it.
  constexpr std::array<std::string_view, 5> kRise = {"G6", "A6", "C7", "D7", "E7"};
  Notes(out, Bell(0.35), kRise, 0.1, 0.04, 0.35f);
  // The band's top of 10000 Hz has to stay below half the sample rate. Its seed differs from the
  // knock's, so the two noises are not the same pattern.
  Signal shimmer = BandNoise(0.5, 0xB0C6, 5000.0, 10000.0);
  ApplyLevel(shimmer, Pulsing(0.5, 14.0, 0.25), kRate);
  ApplyEnvelope(shimmer, {0.1, 0.4, 0.0, 0.0}, 0.5, kRate);
  Place(out, shimmer, 0.12, 0.2f);
  return Finish(std::move(out), 0.7f, 0.05);
}

engine::PcmClip RenderHeartGot() {
  Signal out = Silence(0.4);
  Instrument chime = Bleep(0.3);
  // Adds an octave partial to this copy of the voice; other sounds that call Bleep are not
  // affected.
  chime.layers.push_back({Waveform::Sine, 2.0, 0.2f, 8.0});
  Place(out, Strike(chime, Pitch("B5")), 0.0, 0.8f);
  Place(out, Strike(chime, Pitch("E6")), 0.07);
  return Finish(std::move(out), 0.7f, 0.04);
}

engine::PcmClip RenderNoHeart() {
  Instrument low;
  low.layers = {{Waveform::Square, 1.0, 0.3f, 0.0}, {Waveform::Triangle, 1.0, 0.7f, 0.0}};
  low.envelope = {0.01, 0.08, 0.6, 0.06};
  Signal out = Silence(0.4);
  Place(out, RenderNote(low, Pitch("D4"), 0.12, kRate), 0.0, 0.9f);
  // Starts as the first note's tail ends: 0.12 s of hold and 0.06 s of release reach 0.18 s, so
  // the two barely touch and stay two separate syllables.
  Place(out, RenderNote(low, Pitch("A3"), 0.14, kRate), 0.17);
  ApplyFilter(out, FilterKind::LowPass, 1200.0, kRate, Ending::OneShot);
  return Finish(std::move(out), 0.7f, 0.04);
}

engine::PcmClip RenderRunFall() {
  Instrument whistle = Whistle();
  whistle.vibratoHz = 8.0;
  whistle.vibratoCents = 30.0;
  Signal out = Silence(0.9);
  Place(out, RenderGlide(whistle, PitchPath({{0.0, 1400.0}, {0.6, 250.0}}), 0.54, kRate), 0.0,
        0.8f);
  // Lands just after the whistle's path reaches its lowest pitch at 0.6 s, so the fall is heard
  // before the bump.
  SoftBump(out, 0.62, 1.0f);
  return Finish(std::move(out), 0.7f, 0.05);
}

engine::PcmClip RenderRunStumble() {
  Instrument womp;
  womp.layers = {{Waveform::Triangle, 1.0, 1.0f, 0.0}, {Waveform::Saw, 1.0, 0.25f, 0.0}};
  womp.envelope = {0.02, 0.1, 0.8, 0.1};
  womp.vibratoHz = 7.0;
  womp.vibratoCents = 40.0;
  Signal out = RenderGlide(womp, PitchPath({{0.0, 392.0}, {0.6, 196.0}}), 0.58, kRate);
  ApplyFilter(out, FilterKind::LowPass, 1800.0, kRate, Ending::OneShot);
  // Hold and release come to 0.68 s, so this adds a little silence. A longer sound would be cut
  // here instead, so a hold above 0.6 s would lose the end of its release.
  out.resize(FrameAtSeconds(0.7), 0.0f);
  return Finish(std::move(out), 0.7f, 0.04);
}

engine::PcmClip RenderRunMiss() {
  Signal out = Silence(0.75);
  // The blips start at 0.0, 0.14 and 0.28 s; the bonk waits until 0.45 s, a slightly longer gap
  // that sets it apart as the ending.
  Notes(out, Marimba(0.12), Names{"C5", "A4", "F4"}, 0.0, 0.14, 0.8f);
  Place(out, Strike(Droplet(2.0, 0.04, 0.2), 150.0), 0.45, 0.8f);
  return Finish(std::move(out), 0.7f, 0.05);
}

engine::PcmClip RenderJump() {
  Signal jump = StrikeGlide(Bleep(0.18), PitchPath({{0.0, 300.0}, {0.12, 720.0}}));
  ApplyFilter(jump, FilterKind::LowPass, 3500.0, kRate, Ending::OneShot);
  Signal out = Silence(0.25);
  Place(out, jump, 0.0);
  return Finish(std::move(out), 0.7f, 0.03);
}

engine::PcmClip RenderDoubleJump() {
  Signal jump = StrikeGlide(Bleep(0.24), PitchPath({{0.0, 450.0}, {0.1, 1100.0}, {0.2, 1250.0}}));
  // Filters the jump before it is mixed, so the bell glint added below keeps its brightness.
  ApplyFilter(jump, FilterKind::LowPass, 4000.0, kRate, Ending::OneShot);
  Signal out = Silence(0.32);
  Place(out, jump, 0.0);
  Place(out, Strike(Bell(0.18), Pitch("E7")), 0.08, 0.2f);
  return Finish(std::move(out), 0.7f, 0.03);
}

}  // namespace assetgen
