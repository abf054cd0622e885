/*
 * Renders a soft four-bar loop, three beats to the bar and about 10.9 s long. Melody and chords go
 * into separate Sequences of the same tempo and length, the chords are filtered on their own, and
 * both are mixed into one bus that becomes the clip. Sequences, filter and mixes use Ending::Loop,
 * so that sound crosses the seam instead of breaking off there.
 */
#include <array>
#include <stdexcept>
#include <string>

#include "tools/assetgen/clips/clip_recipe.hpp"
#include "tools/assetgen/clips/music.hpp"
#include "tools/assetgen/synth/filter.hpp"
#include "tools/assetgen/synth/mix.hpp"
#include "tools/assetgen/synth/sequence.hpp"

namespace assetgen {
namespace {

constexpr int kRate = kClipSampleRate;
constexpr double kTempo = 66.0;
constexpr int kBars = 4;
constexpr int kBeatsPerBar = 3;
constexpr double kBeats = kBars * kBeatsPerBar;

// C | Am | F | G, held through each bar; the G leads back into the C of the loop.
// clang-format off
constexpr std::array<std::string_view, kBars> kChords = {
    "E3 G3 C4", "E3 A3 C4", "F3 A3 C4", "D3 G3 B3",
};
// clang-format on

// A slow rocking line, one bar a line.
constexpr auto kMelody = std::to_array<Step>({
    {"G4", 2},
    {"E4", 1},
    {"A4", 2},
    {"E4", 1},
    {"F4", 1},
    {"A4", 1},
    {"C5", 1},
    {"B4", 1.5},
    {"D4", 1.5},
});

Instrument SoftBox() {
  Instrument box;
  box.layers = {{Waveform::Sine, 1.0, 1.0f, 0.0}, {Waveform::Sine, 2.0, 0.18f, 4.0}};
  box.envelope = {0.02, 1.6, 0.0, 0.6};
  box.legato = 1.0;
  return box;
}

Instrument WarmPad() {
  Instrument pad;
  // The triangle sits 0.3 percent above the sine, so the two drift slowly against each other: at
  // C4, near 262 Hz, about 0.8 times a second.
  pad.layers = {{Waveform::Sine, 1.0, 1.0f, 0.0}, {Waveform::Triangle, 1.003, 0.4f, 0.0}};
  pad.envelope = {0.6, 0.5, 0.7, 0.8};
  pad.legato = 1.0;
  return pad;
}

}  // namespace

engine::PcmClip RenderRestTheme() {
  const auto track = [] { return Sequence(kRate, kTempo, kBeats, Ending::Loop); };
  Sequence melody = track();
  // AddLine returns the beat where the line ends. Comparing exactly works because steps of 1, 1.5
  // and 2 beats add up without rounding; thirds of a beat might not.
  if (const double end = melody.AddLine(SoftBox(), 0.0, kMelody); end != kBeats)
    throw std::logic_error("the rest theme's melody lasts " + std::to_string(end) + " beats");
  Sequence chords = track();
  const Instrument pad = WarmPad();
  for (int bar = 0; bar < kBars; ++bar)
    chords.AddNotes(pad, bar * kBeatsPerBar, kChords[static_cast<std::size_t>(bar)], kBeatsPerBar);
  Signal chordsOut = chords.Output();
  ApplyFilter(chordsOut, FilterKind::LowPass, 1200.0, kRate, Ending::Loop);

  Signal bus(melody.Output().size(), 0.0f);
  MixInto(bus, melody.Output(), 0.4f, 0, Ending::Loop);
  // A quiet echo one beat, about 0.91 s, behind the melody; its end wraps round to the start of
  // the loop.
  MixInto(bus, melody.Output(), 0.15f, melody.FrameAt(1.0), Ending::Loop);
  MixInto(bus, chordsOut, 0.18f, 0, Ending::Loop);
  Master(bus, 0.4f);
  return ToPcm(bus, kRate);
}

}  // namespace assetgen
