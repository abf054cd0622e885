/*
 * Synthesises a looping tune and four one-shot effects as PCM clips. The tune layers melody, bass
 * and shaker sequences of equal length on one bus, which goes through Master and ToPcm. The
 * effects are built from struck notes, with filtered noise in the swish, and leave through Finish
 * instead. Each render function builds its own buffers and uses fixed noise seeds, so they can be
 * called in any order.
 */
#include "tools/assetgen/clips/slice_sounds.hpp"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include "tools/assetgen/clips/clip_recipe.hpp"
#include "tools/assetgen/clips/effect_kit.hpp"
#include "tools/assetgen/synth/drums.hpp"
#include "tools/assetgen/synth/filter.hpp"
#include "tools/assetgen/synth/mix.hpp"
#include "tools/assetgen/synth/sequence.hpp"
#include "tools/assetgen/synth/shape.hpp"

namespace assetgen {
namespace {

constexpr int kRate = kClipSampleRate;
constexpr double kTempo = 132.0;
constexpr int kBars = 4;
constexpr double kBeats = kBars * 4;

// clang-format off: one bar a line; G | Em | C | D.
constexpr auto kMelody = std::to_array<Step>({
    {"B4", 0.5}, {"D5", 0.5},  {"G5", 1}, {"F#5", 0.5}, {"E5", 0.5}, {"D5", 1},
    {"E5", 0.5}, {"G5", 0.5},  {"B5", 1}, {"A5", 0.5},  {"G5", 0.5}, {"E5", 1},
    {"C5", 0.5}, {"E5", 0.5},  {"G5", 1}, {"A5", 0.5},  {"G5", 0.5}, {"E5", 1},
    {"D5", 0.5}, {"F#5", 0.5}, {"A5", 1}, {"G5", 1},    {"D5", 1},
});
// Root and fifth alternate for three bars; the last bar ends on F#2, a semitone under the G2 that
// opens the loop, so the repeat sounds led into.
constexpr auto kBass = std::to_array<Step>({
    {"G2", 1},
    {"D3", 1},
    {"G2", 1},
    {"D3", 1},
    {"E2", 1},
    {"B2", 1},
    {"E2", 1},
    {"B2", 1},
    {"C3", 1},
    {"G2", 1},
    {"C3", 1},
    {"G2", 1},
    {"D3", 1},
    {"A2", 1},
    {"D3", 1},
    {"F#2", 1},
});
// clang-format on

void RequireWholePiece(const char* line, double endBeat) {
  // Exact comparison works because the steps last 0.5 or 1 beat, which doubles add without
  // rounding; thirds of a beat would need a tolerance.
  if (endBeat != kBeats)
    throw std::logic_error(std::string(line) + " line lasts " + std::to_string(endBeat) +
                           " beats, the piece " + std::to_string(kBeats));
}

}  // namespace

engine::PcmClip RenderSliceTheme() {
  const auto track = [] { return Sequence(kRate, kTempo, kBeats, Ending::Loop); };
  Sequence melody = track();
  RequireWholePiece("melody", melody.AddLine(Marimba(0.5), 0.0, kMelody));
  Sequence bass = track();
  RequireWholePiece("bass", bass.AddLine(Marimba(0.7), 0.0, kBass));
  Signal bassOut = bass.Output();
  ApplyFilter(bassOut, FilterKind::LowPass, 900.0, kRate, Ending::Loop);
  Sequence shaker = track();
  // Odd halves are the off-beats: half 1 lands on beat 0.5 with seed 301, half 31 on beat 15.5
  // with seed 331.
  for (int half = 0; half < static_cast<int>(kBeats * 2); ++half)
    if (half % 2 == 1)
      shaker.AddSound(Shaker(kRate, 300 + static_cast<uint64_t>(half)), half * 0.5, 1.0f);

  Signal bus(melody.Output().size(), 0.0f);
  MixInto(bus, melody.Output(), 0.5f, 0, Ending::Loop);
  // The same melody half a beat later and quieter, as an echo; this copy runs past the end of the
  // bus, hence the loop ending.
  MixInto(bus, melody.Output(), 0.15f, melody.FrameAt(0.5), Ending::Loop);
  MixInto(bus, bassOut, 0.45f, 0, Ending::Loop);
  MixInto(bus, shaker.Output(), 0.05f, 0, Ending::Loop);
  Master(bus, 0.5f);
  return ToPcm(bus, kRate);
}

engine::PcmClip RenderSliceSwish() {
  constexpr double kLength = 0.3;
  Signal air = BandNoise(kLength, 0x511CE, 0.0, 0.0);
  KeepBand(air, PitchPath({{0.0, 1800.0}, {0.12, 5200.0}, {0.22, 2400.0}}), 1.5);
  // Loudness peaks at 0.08 s, before the band reaches its highest pitch at 0.12 s, and is well
  // down when the tock enters at 0.17 s.
  ApplyLevel(air, LevelPath({{0.0, 0.0}, {0.08, 1.0}, {0.2, 0.2}, {kLength, 0.0}}), kRate);
  Signal out = Silence(kLength);
  Place(out, air, 0.0, 1.0f);
  Place(out, Strike(Marimba(0.08), Pitch("G4"), 0.8f), 0.17, 0.35f);
  return Finish(std::move(out), 0.65f, 0.03);
}

engine::PcmClip RenderSliceLevelEnd() {
  // At 60 beats a minute, beats are seconds: the chord starts at 0.42 and lasts 1.0, ending at
  // 1.42 inside the 1.6 s clip.
  Sequence fanfare(kRate, 60.0, 1.6, Ending::OneShot);
  const Instrument bell = Bell(0.9);
  fanfare.AddNotes(bell, 0.0, "G5", 0.3, 0.7f);
  fanfare.AddNotes(bell, 0.12, "B5", 0.3, 0.7f);
  fanfare.AddNotes(bell, 0.24, "D6", 0.3, 0.75f);
  fanfare.AddNotes(bell, 0.42, "G5 B5 D6 G6", 1.0, 0.6f);
  return Finish(fanfare.Output(), 0.7f, 0.2);
}

engine::PcmClip RenderSliceTap() {
  Signal out = Silence(0.1);
  Place(out, Strike(Marimba(0.06), Pitch("E6"), 0.9f), 0.0, 1.0f);
  return Finish(std::move(out), 0.65f, 0.01);
}

engine::PcmClip RenderSliceLocked() {
  // Two soft low taps, the second lower, under a muffling filter: "not yet", never a buzz.
  Signal out = Silence(0.35);
  Place(out, Strike(Marimba(0.1), Pitch("A4"), 0.8f), 0.0, 1.0f);
  Place(out, Strike(Marimba(0.12), Pitch("E4"), 0.8f), 0.13, 0.9f);
  // Filtering after both taps are placed muffles them alike.
  ApplyFilter(out, FilterKind::LowPass, 1800.0, kRate, Ending::OneShot);
  return Finish(std::move(out), 0.6f, 0.03);
}

}  // namespace assetgen
