/*
 * Lays four one-shot tracks of nine beats over each other: a bell melody, a bass, a held chord,
 * and the knocks that mark the hops. Because they share one rate, tempo and length, a beat number
 * means the same moment in each. The chord passes through a low-pass filter, then the four are
 * summed into one bus, mastered, faded and turned into PCM, in that order.
 */
#include <array>
#include <stdexcept>
#include <string>

#include "tools/assetgen/clips/clip_recipe.hpp"
#include "tools/assetgen/clips/music.hpp"
#include "tools/assetgen/synth/drums.hpp"
#include "tools/assetgen/synth/filter.hpp"
#include "tools/assetgen/synth/mix.hpp"
#include "tools/assetgen/synth/sequence.hpp"

namespace assetgen {
namespace {

constexpr int kRate = kClipSampleRate;
// Nine beats at 150 a minute: 3.6 seconds, as long as the intro's picture.
constexpr double kTempo = 150.0;
constexpr double kBeats = 9.0;

// The tomato's five hops, one letter each (rising), its landing as the "o", then the
// word's wave and sparkle over a held C major chord.
constexpr auto kMelody = std::to_array<Step>({
    {"C5", 0.5},
    {"-", 0.5},
    {"D5", 0.5},
    {"-", 0.5},
    {"E5", 0.5},
    {"-", 0.5},
    {"F5", 0.5},
    {"-", 0.5},
    {"G5", 0.5},
    {"-", 0.5},
    {"C6", 1.0},
    {"G5", 0.5},
    {"E5", 0.5},
    {"G5", 0.5},
    {"C6", 1.5},
});

constexpr auto kBass = std::to_array<Step>({
    {"C3", 1},
    {"G3", 1},
    {"C3", 1},
    {"G3", 1},
    {"C3", 1},
    {"G2", 1},
    {"C3", 3},
});

Instrument Bell() {
  Instrument bell;
  bell.layers = {{Waveform::Sine, 1.0, 1.0f, 0.0},
                 {Waveform::Sine, 2.0, 0.3f, 6.0},
                 {Waveform::Sine, 3.0, 0.12f, 10.0}};
  bell.envelope = {0.005, 0.5, 0.35, 0.4};
  bell.legato = 0.95;
  return bell;
}

Instrument RoundBass() {
  Instrument bass;
  bass.layers = {{Waveform::Triangle, 1.0, 1.0f, 0.0}, {Waveform::Sine, 2.0, 0.2f, 3.0}};
  bass.envelope = {0.01, 0.3, 0.5, 0.2};
  bass.legato = 0.8;
  return bass;
}

Instrument Pad() {
  Instrument pad;
  // The second layer sits about 7 cents sharp, so on C5 (523 Hz) the two drift against each other
  // roughly twice a second.
  pad.layers = {{Waveform::Sine, 1.0, 1.0f, 0.0}, {Waveform::Triangle, 1.004, 0.35f, 0.0}};
  pad.envelope = {0.15, 0.6, 0.6, 0.6};
  pad.legato = 1.0;
  return pad;
}

}  // namespace

engine::PcmClip RenderIntroJingle() {
  const auto track = [] { return Sequence(kRate, kTempo, kBeats, Ending::OneShot); };
  Sequence melody = track();
  // Durations are whole or half beats, which a double holds exactly, so comparing with != is
  // sound: five hops of 1, then 1 + 1.5 + 1.5, make 9.
  if (const double end = melody.AddLine(Bell(), 0.0, kMelody); end != kBeats)
    throw std::logic_error("the intro jingle's melody lasts " + std::to_string(end) + " beats");
  Sequence bass = track();
  bass.AddLine(RoundBass(), 0.0, kBass, 0.8f);
  Sequence chord = track();
  // Enters with the landing at beat 5 and holds for 4 beats, up to beat 9.
  chord.AddNotes(Pad(), 5.0, "E4 G4 C5", 4.0, 0.7f);
  Signal chordOut = chord.Output();
  ApplyFilter(chordOut, FilterKind::LowPass, 2000.0, kRate, Ending::OneShot);

  // A light tock on each hop.
  Sequence hops = track();
  const Signal tock = Woodblock(kRate, 1175.0);
  for (int hop = 0; hop < 5; ++hop) hops.AddSound(tock, hop, 0.5f);
  hops.AddSound(SoftKick(kRate), 5.0, 0.8f);

  Signal bus(melody.Output().size(), 0.0f);
  MixInto(bus, melody.Output(), 0.45f);
  MixInto(bus, bass.Output(), 0.25f);
  MixInto(bus, chordOut, 0.2f);
  MixInto(bus, hops.Output(), 0.3f);
  Master(bus, 0.6f);
  // Comes after mastering, so the level is set on the unfaded mix; 0.6 s is 1.5 beats, just the
  // last C6.
  FadeOut(bus, 0.6, kRate);
  return ToPcm(bus, kRate);
}

}  // namespace assetgen
