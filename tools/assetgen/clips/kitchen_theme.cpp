#include <array>
#include <cstdint>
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
// 126 beats a minute is exactly 10500 frames a beat at 22050 Hz.
constexpr double kTempo = 126.0;
constexpr int kBars = 8;
constexpr int kBeatsPerBar = 4;
constexpr double kBeats = kBars * kBeatsPerBar;

// C | F | G | C | Am | F | G | G: the last bar's G leads back into the C at the top.
// clang-format off
constexpr std::array<std::string_view, kBars> kOffbeatChords = {
    "E4 G4 C5", "F4 A4 C5", "D4 G4 B4", "E4 G4 C5",
    "E4 A4 C5", "F4 A4 C5", "D4 G4 B4", "D4 F4 B4",
};
// clang-format on

// Root and fifth bounce on the beats; each bar's last eighth steps towards the next root.
// clang-format off: one bar a line.
constexpr auto kBass = std::to_array<Step>({
    {"C3", 1},   {"G2", 1},    {"C3", 1},   {"G2", 0.5}, {"E2", 0.5}, {"F2", 1},   {"C3", 1},
    {"F2", 1},   {"C3", 0.5},  {"A2", 0.5}, {"G2", 1},   {"D3", 1},   {"G2", 1},   {"D3", 0.5},
    {"B2", 0.5}, {"C3", 1},    {"G2", 1},   {"C3", 1},   {"G2", 0.5}, {"B2", 0.5}, {"A2", 1},
    {"E3", 1},   {"A2", 1},    {"E3", 0.5}, {"G2", 0.5}, {"F2", 1},   {"C3", 1},   {"F2", 1},
    {"C3", 0.5}, {"F#2", 0.5}, {"G2", 1},   {"D3", 1},   {"G2", 1},   {"D3", 0.5}, {"B2", 0.5},
    {"G2", 1},   {"D3", 1},    {"B2", 1},   {"G2", 0.5}, {"B2", 0.5},
});
// clang-format on

// clang-format off: one bar a line.
constexpr auto kMelody = std::to_array<Step>({
    {"E5", 0.5}, {"G5", 0.5}, {"C6", 1},   {"G5", 0.5}, {"E5", 0.5}, {"G5", 1},   {"A5", 0.5},
    {"G5", 0.5}, {"F5", 0.5}, {"A5", 0.5}, {"C6", 1},   {"A5", 1},   {"G5", 0.5}, {"F5", 0.5},
    {"E5", 0.5}, {"D5", 0.5}, {"B4", 1},   {"D5", 1},   {"C5", 0.5}, {"E5", 0.5}, {"G5", 1.5},
    {"-", 1.5},  {"A5", 0.5}, {"C6", 0.5}, {"E6", 1},   {"C6", 0.5}, {"A5", 0.5}, {"E5", 1},
    {"F5", 0.5}, {"A5", 0.5}, {"C6", 1},   {"A5", 0.5}, {"F5", 0.5}, {"A5", 1},   {"B5", 0.5},
    {"A5", 0.5}, {"G5", 0.5}, {"F5", 0.5}, {"E5", 0.5}, {"F5", 0.5}, {"G5", 1},   {"D5", 1},
    {"B4", 0.5}, {"D5", 0.5}, {"G5", 1},   {"-", 1},
});
// clang-format on

Instrument Lead() {
  Instrument lead;
  lead.layers = {{Waveform::Square, 1.0, 0.45f, 0.0},
                 {Waveform::Sine, 1.0, 0.6f, 0.0},
                 {Waveform::Sine, 2.0, 0.25f, 6.0}};
  lead.envelope = {0.006, 0.12, 0.55, 0.07};
  lead.legato = 0.8;
  lead.vibratoHz = 5.5;
  lead.vibratoCents = 6.0;
  return lead;
}

Instrument Bass() {
  Instrument bass;
  // The octave layer lets the line be heard on small speakers that drop the fundamental.
  bass.layers = {{Waveform::Triangle, 1.0, 1.0f, 0.0}, {Waveform::Sine, 2.0, 0.45f, 3.0}};
  bass.envelope = {0.004, 0.12, 0.6, 0.05};
  bass.legato = 0.55;
  return bass;
}

Instrument Marimba() {
  Instrument marimba;
  marimba.layers = {{Waveform::Sine, 1.0, 1.0f, 0.0}, {Waveform::Sine, 4.0, 0.15f, 30.0}};
  marimba.envelope = {0.002, 0.2, 0.0, 0.03};
  marimba.legato = 0.9;
  return marimba;
}

// A line that does not fill the piece exactly would leave a gap or overlap at the seam.
void RequireWholePiece(const char* line, double endBeat) {
  if (endBeat != kBeats)
    throw std::logic_error(std::string(line) + " line lasts " + std::to_string(endBeat) +
                           " beats, the piece " + std::to_string(kBeats));
}

}  // namespace

engine::PcmClip RenderKitchenTheme() {
  const auto track = [] { return Sequence(kRate, kTempo, kBeats, Ending::Loop); };

  Sequence melody = track();
  RequireWholePiece("melody", melody.AddLine(Lead(), 0.0, kMelody));
  Signal melodyOut = melody.Output();
  ApplyFilter(melodyOut, FilterKind::LowPass, 5000.0, kRate, Ending::Loop);

  Sequence bass = track();
  RequireWholePiece("bass", bass.AddLine(Bass(), 0.0, kBass));

  Sequence chords = track();
  const Instrument marimba = Marimba();
  for (int bar = 0; bar < kBars; ++bar)
    for (int beat = 0; beat < kBeatsPerBar; ++beat)
      chords.AddNotes(marimba, bar * kBeatsPerBar + beat + 0.5,
                      kOffbeatChords[static_cast<std::size_t>(bar)], 0.5);

  Sequence drums = track();
  const Signal kick = SoftKick(kRate);
  const Signal tock = Woodblock(kRate, 880.0);
  const Signal highTock = Woodblock(kRate, 1175.0);
  for (int beat = 0; beat < static_cast<int>(kBeats); ++beat) {
    drums.AddSound(beat % 2 == 0 ? kick : tock, beat, beat % 2 == 0 ? 1.0f : 0.4f);
    // Each shaker hit has its own noise, so the pattern does not sound machine-stamped.
    const auto seed = static_cast<uint64_t>(beat);
    drums.AddSound(Shaker(kRate, 2 * seed), beat, 0.12f);
    drums.AddSound(Shaker(kRate, 2 * seed + 1), beat + 0.5, 0.22f);
  }
  // A little fill of high tocks at the end of the last bar signals the return to the top.
  drums.AddSound(highTock, kBeats - 0.75, 0.3f);
  drums.AddSound(highTock, kBeats - 0.5, 0.35f);
  drums.AddSound(highTock, kBeats - 0.25, 0.4f);

  Signal bus(melody.Output().size(), 0.0f);
  MixInto(bus, melodyOut, 0.5f, 0, Ending::Loop);
  MixInto(bus, bass.Output(), 0.45f, 0, Ending::Loop);
  MixInto(bus, chords.Output(), 0.14f, 0, Ending::Loop);
  MixInto(bus, drums.Output(), 0.45f, 0, Ending::Loop);
  Master(bus, 0.6f);
  return ToPcm(bus, kRate);
}

}  // namespace assetgen
