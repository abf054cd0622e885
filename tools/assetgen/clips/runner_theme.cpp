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
// 140 beats a minute is exactly 9450 frames a beat at 22050 Hz.
constexpr double kTempo = 140.0;
constexpr int kBars = 8;
constexpr int kBeatsPerBar = 4;
constexpr double kBeats = kBars * kBeatsPerBar;

// G | Em | C | D | G | Em | C | D: the last bar's D leads back into the G at the top.
struct BarHarmony {
  std::string_view chord;  // struck on the off-beats
  // The bass's low root, its octave and the fifth it bounces to.
  std::string_view root, octave, fifth;
};
// clang-format off
constexpr std::array<BarHarmony, kBars> kHarmony = {{
    {"B3 D4 G4", "G2", "G3", "D3"}, {"B3 E4 G4", "E2", "E3", "B2"},
    {"C4 E4 G4", "C3", "C4", "G2"}, {"A3 D4 F#4", "D2", "D3", "A2"},
    {"B3 D4 G4", "G2", "G3", "D3"}, {"B3 E4 G4", "E2", "E3", "B2"},
    {"C4 E4 G4", "C3", "C4", "G2"}, {"A3 D4 F#4", "D2", "D3", "A2"},
}};
// clang-format on

// clang-format off: one bar a line.
constexpr auto kMelody = std::to_array<Step>({
    {"D5", 0.5},  {"G5", 0.5},  {"B5", 1},   {"A5", 0.5}, {"G5", 0.5}, {"D5", 1},   {"E5", 0.5},
    {"G5", 0.5},  {"B5", 1},    {"A5", 0.5}, {"G5", 0.5}, {"E5", 1},   {"C5", 0.5}, {"E5", 0.5},
    {"G5", 0.5},  {"C6", 1},    {"B5", 0.5}, {"A5", 0.5}, {"G5", 0.5}, {"F#5", 1},  {"A5", 0.5},
    {"F#5", 0.5}, {"D5", 1},    {"-", 1},    {"D5", 0.5}, {"G5", 0.5}, {"B5", 1},   {"D6", 0.5},
    {"B5", 0.5},  {"G5", 1},    {"E5", 0.5}, {"G5", 0.5}, {"B5", 0.5}, {"E6", 1},   {"D6", 0.5},
    {"B5", 1},    {"C6", 0.5},  {"B5", 0.5}, {"A5", 0.5}, {"G5", 0.5}, {"E5", 1},   {"G5", 1},
    {"A5", 1},    {"F#5", 0.5}, {"A5", 0.5}, {"D6", 1},   {"-", 1},
});
// clang-format on

Instrument Lead() {
  Instrument lead;
  lead.layers = {{Waveform::Square, 1.0, 0.35f, 0.0},
                 {Waveform::Triangle, 1.0, 0.7f, 0.0},
                 {Waveform::Sine, 2.0, 0.2f, 8.0}};
  lead.envelope = {0.005, 0.1, 0.5, 0.05};
  lead.legato = 0.75;
  lead.vibratoHz = 5.5;
  lead.vibratoCents = 5.0;
  return lead;
}

Instrument Bass() {
  Instrument bass;
  bass.layers = {{Waveform::Triangle, 1.0, 1.0f, 0.0}, {Waveform::Sine, 2.0, 0.4f, 4.0}};
  bass.envelope = {0.004, 0.1, 0.5, 0.04};
  bass.legato = 0.6;
  return bass;
}

Instrument Pluck() {
  Instrument pluck;
  pluck.layers = {{Waveform::Square, 1.0, 0.3f, 12.0}, {Waveform::Sine, 1.0, 0.7f, 0.0}};
  pluck.envelope = {0.003, 0.12, 0.0, 0.03};
  pluck.legato = 0.9;
  return pluck;
}

// A line that does not fill the piece exactly would leave a gap or overlap at the seam.
void RequireWholePiece(const char* line, double endBeat) {
  if (endBeat != kBeats)
    throw std::logic_error(std::string(line) + " line lasts " + std::to_string(endBeat) +
                           " beats, the piece " + std::to_string(kBeats));
}

}  // namespace

engine::PcmClip RenderRunnerTheme() {
  const auto track = [] { return Sequence(kRate, kTempo, kBeats, Ending::Loop); };

  Sequence melody = track();
  RequireWholePiece("melody", melody.AddLine(Lead(), 0.0, kMelody));
  Signal melodyOut = melody.Output();
  ApplyFilter(melodyOut, FilterKind::LowPass, 4500.0, kRate, Ending::Loop);

  // Eighth notes that keep running: root, root, octave, root, fifth, root, octave, fifth.
  Sequence bass = track();
  Sequence chords = track();
  const Instrument bassVoice = Bass();
  const Instrument pluck = Pluck();
  for (int bar = 0; bar < kBars; ++bar) {
    const BarHarmony& h = kHarmony[static_cast<std::size_t>(bar)];
    const std::array<std::string_view, 8> pattern = {h.root,  h.root, h.octave, h.root,
                                                     h.fifth, h.root, h.octave, h.fifth};
    for (std::size_t eighth = 0; eighth < pattern.size(); ++eighth)
      bass.AddNotes(bassVoice, bar * kBeatsPerBar + 0.5 * static_cast<double>(eighth),
                    pattern[eighth], 0.5);
    for (int beat = 0; beat < kBeatsPerBar; ++beat)
      chords.AddNotes(pluck, bar * kBeatsPerBar + beat + 0.5, h.chord, 0.5);
  }
  Signal chordsOut = chords.Output();
  ApplyFilter(chordsOut, FilterKind::LowPass, 3000.0, kRate, Ending::Loop);

  // Kick on every beat to keep the feet moving, a soft snare on two and four.
  Sequence drums = track();
  const Signal kick = SoftKick(kRate);
  for (int beat = 0; beat < static_cast<int>(kBeats); ++beat) {
    const auto seed = static_cast<uint64_t>(beat);
    drums.AddSound(kick, beat, 0.8f);
    if (beat % 2 == 1 && beat != static_cast<int>(kBeats) - 1)
      drums.AddSound(SoftSnare(kRate, 500 + seed), beat, 0.5f);
    drums.AddSound(Shaker(kRate, 300 + 2 * seed), beat, 0.12f);
    drums.AddSound(Shaker(kRate, 301 + 2 * seed), beat + 0.5, 0.22f);
  }
  // A little snare roll over the last beat runs back into the top.
  for (int sixteenth = 0; sixteenth < 4; ++sixteenth)
    drums.AddSound(SoftSnare(kRate, 600 + static_cast<uint64_t>(sixteenth)),
                   kBeats - 1.0 + 0.25 * sixteenth, 0.25f + 0.08f * static_cast<float>(sixteenth));

  Signal bus(melody.Output().size(), 0.0f);
  MixInto(bus, melodyOut, 0.45f, 0, Ending::Loop);
  // A quiet echo an eighth behind makes the lead sound bigger.
  MixInto(bus, melodyOut, 0.12f, melody.FrameAt(0.5), Ending::Loop);
  MixInto(bus, bass.Output(), 0.42f, 0, Ending::Loop);
  MixInto(bus, chordsOut, 0.13f, 0, Ending::Loop);
  MixInto(bus, drums.Output(), 0.42f, 0, Ending::Loop);
  Master(bus, 0.6f);
  return ToPcm(bus, kRate);
}

}  // namespace assetgen
