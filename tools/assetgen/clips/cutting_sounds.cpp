#include "tools/assetgen/clips/cutting_sounds.hpp"

#include <array>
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

// A soft brass voice; its brightness comes from the filter each note is played through.
Instrument Horn() {
  Instrument horn;
  horn.layers = {{Waveform::Saw, 1.0, 0.6f, 0.0},
                 {Waveform::Sine, 1.0, 0.6f, 0.0},
                 {Waveform::Triangle, 2.0, 0.1f, 0.0}};
  horn.envelope = {0.03, 0.1, 0.8, 0.07};
  return horn;
}

// One horn note held `gate` seconds, its filter opening from `closedHz` to `openHz` and
// closing again: the "wah" of a muted horn, or the bloom of a brass note.
Signal HornNote(const Instrument& horn, const Contour& pitch, double gate, double closedHz,
                double openHz) {
  Signal note = RenderGlide(horn, pitch, gate, kRate);
  const double length = gate + horn.envelope.release;
  ApplyFilterSweep(note, FilterKind::LowPass,
                   PitchPath({{0.0, closedHz}, {0.08, openHz}, {length, closedHz * 1.4}}), kRate);
  return note;
}

Contour Steady(std::string_view note) { return PitchPath({{0.0, Pitch(note)}}); }

}  // namespace

engine::PcmClip RenderPizzaSlice() {
  constexpr double kLength = 0.35;
  Signal slice = BandNoise(0.3, 0x511CE, 0.0, 8500.0);
  ApplyFilterSweep(slice, FilterKind::HighPass, PitchPath({{0.0, 2500.0}, {0.25, 5500.0}}), kRate);
  ApplyEnvelope(slice, {0.012, 0.27, 0.0, 0.0}, 0.282, kRate);

  Signal out = Silence(kLength);
  Place(out, slice, 0.0, 1.0f);
  // The crust giving way under the wheel in the first moments.
  const auto times = ScatterTimes(5, 0.0, 0.12, 0xC2057);
  for (std::size_t i = 0; i < times.size(); ++i)
    Place(out, NoiseHit(0.001, 0.007, 0xC2060 + i, 800.0, 3500.0), times[i], 0.45f);
  return Finish(std::move(out), 0.7f, 0.03);
}

engine::PcmClip RenderSadWahWah() {
  const Instrument horn = Horn();
  Signal out = Silence(1.2);
  constexpr std::array<std::string_view, 3> kFalling = {"G4", "F#4", "F4"};
  for (std::size_t i = 0; i < kFalling.size(); ++i)
    Place(out, HornNote(horn, Steady(kFalling[i]), 0.17, 350.0, 1500.0),
          0.24 * static_cast<double>(i), 0.9f);
  // The last note sags a little and wavers as it fades.
  Instrument last = horn;
  last.vibratoHz = 5.5;
  last.vibratoCents = 25.0;
  last.envelope = {0.03, 0.4, 0.3, 0.1};
  const double e4 = Pitch("E4");
  Place(out, HornNote(last, PitchPath({{0.0, e4}, {0.35, e4 * 0.97}}), 0.36, 350.0, 1400.0), 0.72,
        1.0f);
  return Finish(std::move(out), 0.7f, 0.06);
}

engine::PcmClip RenderHappyFanfare() {
  Instrument horn = Horn();
  horn.envelope = {0.02, 0.1, 0.75, 0.08};
  Signal out = Silence(1.5);
  // Ta-da-da: a quick climb up the chord...
  constexpr std::array<std::string_view, 3> kClimb = {"G4", "C5", "E5"};
  for (std::size_t i = 0; i < kClimb.size(); ++i)
    Place(out, HornNote(horn, Steady(kClimb[i]), 0.1, 700.0, 3500.0), 0.14 * static_cast<double>(i),
          0.8f);
  // ...daaa: the top note held over its chord, with a singer's vibrato.
  Instrument held = horn;
  held.vibratoHz = 5.5;
  held.vibratoCents = 12.0;
  held.envelope = {0.02, 0.2, 0.7, 0.12};
  Place(out, HornNote(held, Steady("G5"), 0.88, 700.0, 3200.0), 0.42, 1.0f);
  Place(out, HornNote(held, Steady("E5"), 0.88, 600.0, 2600.0), 0.42, 0.45f);
  Place(out, HornNote(held, Steady("C5"), 0.88, 500.0, 2200.0), 0.42, 0.4f);
  // A sparkle of bells on top of the last chord.
  const Instrument bell = Bell(0.5);
  Place(out, Strike(bell, Pitch("G6")), 0.44, 0.2f);
  Place(out, Strike(bell, Pitch("C7")), 0.52, 0.18f);
  return Finish(std::move(out), 0.7f, 0.08);
}

}  // namespace assetgen
