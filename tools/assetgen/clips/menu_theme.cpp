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
// 100 beats a minute is exactly 13230 frames a beat at 22050 Hz.
constexpr double kTempo = 100.0;
constexpr int kBars = 8;
constexpr int kBeatsPerBar = 3;
constexpr double kBeats = kBars * kBeatsPerBar;

// F | Am | Bb | F | Dm | Gm | C | C7, played on the second and third beat of each bar.
// clang-format off
constexpr std::array<std::string_view, kBars> kChords = {
    "A3 C4 F4", "A3 C4 E4", "Bb3 D4 F4", "A3 C4 F4",
    "A3 D4 F4", "Bb3 D4 G4", "G3 C4 E4", "G3 Bb3 E4",
};
// clang-format on

// clang-format off: one bar a line; the last bar walks up to F.
constexpr auto kBass = std::to_array<Step>({
    {"F2", 3},
    {"A2", 3},
    {"Bb2", 3},
    {"F2", 3},
    {"D3", 3},
    {"G2", 3},
    {"C3", 3},
    {"C3", 2},
    {"E2", 1},
});
// clang-format on

// clang-format off: one bar a line.
constexpr auto kMelody = std::to_array<Step>({
    {"C5", 1}, {"F5", 1},  {"A5", 1},    {"G5", 1.5}, {"F5", 0.5}, {"E5", 1},
    {"D5", 1}, {"F5", 1},  {"Bb5", 1},   {"A5", 2},   {"F5", 1},   {"D5", 1},
    {"F5", 1}, {"A5", 1},  {"Bb5", 1.5}, {"A5", 0.5}, {"G5", 1},   {"E5", 1},
    {"G5", 1}, {"Bb5", 1}, {"A5", 1},    {"G5", 1},   {"E5", 1},
});
// clang-format on

Instrument MusicBox() {
  Instrument box;
  box.layers = {{Waveform::Sine, 1.0, 1.0f, 0.0},
                {Waveform::Sine, 2.0, 0.3f, 3.0},
                {Waveform::Sine, 3.0, 0.12f, 6.0},
                {Waveform::Sine, 5.4, 0.04f, 14.0}};
  box.envelope = {0.003, 1.1, 0.0, 0.25};
  box.legato = 0.95;
  return box;
}

Instrument Pad() {
  Instrument pad;
  // Two triangles a few cents apart give the chords a slow, soft shimmer.
  pad.layers = {{Waveform::Triangle, 1.0, 1.0f, 0.0}, {Waveform::Triangle, 1.004, 0.6f, 0.0}};
  pad.envelope = {0.04, 0.25, 0.6, 0.2};
  pad.legato = 0.8;
  return pad;
}

Instrument Bass() {
  Instrument bass;
  bass.layers = {{Waveform::Sine, 1.0, 1.0f, 0.0}, {Waveform::Triangle, 2.0, 0.35f, 2.0}};
  bass.envelope = {0.01, 0.4, 0.5, 0.25};
  bass.legato = 0.7;
  return bass;
}

// A line that does not fill the piece exactly would leave a gap or overlap at the seam.
void RequireWholePiece(const char* line, double endBeat) {
  if (endBeat != kBeats)
    throw std::logic_error(std::string(line) + " line lasts " + std::to_string(endBeat) +
                           " beats, the piece " + std::to_string(kBeats));
}

}  // namespace

engine::PcmClip RenderMenuTheme() {
  const auto track = [] { return Sequence(kRate, kTempo, kBeats, Ending::Loop); };

  Sequence melody = track();
  RequireWholePiece("melody", melody.AddLine(MusicBox(), 0.0, kMelody));

  Sequence bass = track();
  RequireWholePiece("bass", bass.AddLine(Bass(), 0.0, kBass));

  Sequence chords = track();
  const Instrument pad = Pad();
  for (int bar = 0; bar < kBars; ++bar)
    for (int beat = 1; beat < kBeatsPerBar; ++beat)
      chords.AddNotes(pad, bar * kBeatsPerBar + beat, kChords[static_cast<std::size_t>(bar)], 1);
  Signal chordsOut = chords.Output();
  ApplyFilter(chordsOut, FilterKind::LowPass, 2200.0, kRate, Ending::Loop);

  Sequence shaker = track();
  for (int beat = 0; beat < static_cast<int>(kBeats); ++beat)
    if (beat % kBeatsPerBar != 0)
      shaker.AddSound(Shaker(kRate, 100 + static_cast<uint64_t>(beat)), beat, 1.0f);

  Signal bus(melody.Output().size(), 0.0f);
  MixInto(bus, melody.Output(), 0.55f, 0, Ending::Loop);
  // A soft echo three quarters of a beat behind makes the music box ring in a room.
  MixInto(bus, melody.Output(), 0.18f, melody.FrameAt(0.75), Ending::Loop);
  MixInto(bus, bass.Output(), 0.4f, 0, Ending::Loop);
  MixInto(bus, chordsOut, 0.12f, 0, Ending::Loop);
  MixInto(bus, shaker.Output(), 0.05f, 0, Ending::Loop);
  Master(bus, 0.55f);
  return ToPcm(bus, kRate);
}

}  // namespace assetgen
