#include "tools/assetgen/clips/topping_sounds.hpp"

#include <cstdint>
#include <utility>

#include "tools/assetgen/clips/clip_recipe.hpp"
#include "tools/assetgen/clips/effect_kit.hpp"
#include "tools/assetgen/synth/filter.hpp"
#include "tools/assetgen/synth/noise.hpp"
#include "tools/assetgen/synth/scatter.hpp"
#include "tools/assetgen/synth/shape.hpp"

namespace assetgen {
namespace {

constexpr int kRate = kClipSampleRate;

// Something small landing: a sine dropping fast onto `frequency`, and a dull knock of noise.
Signal Plop(double frequency, double drop, double decay, float knock, uint64_t seed) {
  Instrument plop = Droplet(drop, 0.04, decay);
  plop.layers[1].fadePerSecond = 40.0;
  Signal out = Strike(plop, frequency);
  Place(out, NoiseHit(0.001, 0.035, seed, 100.0, 1200.0), 0.0, knock);
  return out;
}

}  // namespace

engine::PcmClip RenderToppingPlop1() {
  Signal out = Silence(0.22);
  Place(out, Plop(330.0, 1.8, 0.14, 0.25f, 0x7091), 0.0);
  return Finish(std::move(out), 0.7f, 0.03);
}

engine::PcmClip RenderToppingPlop2() {
  Signal out = Silence(0.25);
  Place(out, Plop(220.0, 2.2, 0.17, 0.45f, 0x7092), 0.0);
  // The heavier piece gives a short second bump as it settles.
  Place(out, Plop(250.0, 1.5, 0.06, 0.0f, 0x7093), 0.07, 0.3f);
  return Finish(std::move(out), 0.7f, 0.03);
}

engine::PcmClip RenderToppingPlop3() {
  Signal out = Silence(0.24);
  Place(out, Plop(520.0, 1.6, 0.08, 0.2f, 0x7094), 0.0);
  Place(out, Plop(640.0, 1.6, 0.09, 0.15f, 0x7095), 0.08, 0.75f);
  return Finish(std::move(out), 0.7f, 0.03);
}

engine::PcmClip RenderToppingPlop4() {
  Signal out = Silence(0.22);
  Place(out, Strike(Droplet(0.55, 0.05, 0.13), 440.0), 0.0);
  Place(out, NoiseHit(0.001, 0.03, 0x7096, 120.0, 1000.0), 0.0, 0.2f);
  return Finish(std::move(out), 0.7f, 0.03);
}

engine::PcmClip RenderMarshmallowPouf() {
  constexpr double kLength = 0.4;
  Signal air = BandNoise(kLength, 0x3A55, 60.0, 0.0);
  ApplyFilterSweep(air, FilterKind::LowPass,
                   PitchPath({{0.0, 900.0}, {0.1, 600.0}, {kLength, 250.0}}), kRate);
  ApplyEnvelope(air, {0.03, 0.34, 0.0, 0.0}, 0.37, kRate);

  Instrument body = Spring(0.26);
  body.envelope.attack = 0.02;
  Signal out = Silence(kLength);
  Place(out, air, 0.0, 1.0f);
  Place(out, StrikeGlide(body, PitchPath({{0.0, 190.0}, {0.28, 125.0}})), 0.0, 0.35f);
  return Finish(std::move(out), 0.7f, 0.04);
}

engine::PcmClip RenderPoppingCandyCrackle() {
  constexpr double kLength = 0.8;
  Signal out = Silence(kLength);
  Noise spread(0xC4AC);
  const auto times = ScatterTimes(34, 0.0, 0.72, 0xC4AD);
  for (std::size_t i = 0; i < times.size(); ++i) {
    const double unit = 0.5 + 0.5 * spread.Next();
    const double hz = 1500.0 + 2500.0 * (0.5 + 0.5 * spread.Next());
    const double along = times[i] / 0.72;
    // The candy crackles hardest at first and quietens as it dissolves.
    const auto gain = static_cast<float>((0.4 + 0.6 * unit) * (1.0 - 0.55 * along));
    Place(out, Strike(Droplet(0.7, 0.01, 0.016 + 0.012 * unit), hz), times[i], gain);
    Place(out, NoiseHit(0.0005, 0.004, 0xC500 + i, 2000.0, 7000.0), times[i], 0.5f * gain);
  }
  ApplyFilter(out, FilterKind::LowPass, 7000.0, kRate, Ending::OneShot);
  return Finish(std::move(out), 0.7f, 0.03);
}

engine::PcmClip RenderEggCrack() {
  constexpr double kLength = 0.4;
  Signal out = Silence(kLength);
  // The shell: two little snaps close together, each with a hint of knock.
  Place(out, NoiseHit(0.0008, 0.014, 0xE661, 1500.0, 5000.0), 0.0, 0.8f);
  Place(out, Strike(Droplet(1.1, 0.005, 0.03), 1900.0), 0.0, 0.25f);
  Place(out, NoiseHit(0.0008, 0.012, 0xE662, 1800.0, 5500.0), 0.035, 0.6f);
  Place(out, Strike(Droplet(1.1, 0.005, 0.025), 2300.0), 0.035, 0.2f);

  // Then the egg itself slipping out and settling: a soft, wet, falling tone.
  Instrument slip = Spring(0.17);
  slip.envelope.attack = 0.01;
  Place(out, StrikeGlide(slip, PitchPath({{0.0, 380.0}, {0.14, 200.0}})), 0.1, 0.6f);
  Signal wet = BandNoise(0.2, 0xE663, 150.0, 900.0);
  ApplyEnvelope(wet, {0.015, 0.17, 0.0, 0.0}, 0.185, kRate);
  Place(out, wet, 0.1, 0.35f);
  return Finish(std::move(out), 0.7f, 0.04);
}

namespace {

// A jelly boing wobbling nine times a second round `centreHz` and settling a little lower.
// The four colours differ only in pitch, a step of a major chord apart, so a row of
// jellybeans in the cycle's order climbs a chord and then starts again.
engine::PcmClip JellyWobble(double centreHz) {
  constexpr double kLength = 0.65;
  Signal boing = StrikeGlide(Spring(0.6), Wobble(centreHz, centreHz * 0.87, 0.6, 9.0, 0.3));
  ApplyFilter(boing, FilterKind::LowPass, 2500.0, kRate, Ending::OneShot);
  Signal out = Silence(kLength);
  Place(out, boing, 0.0);
  return Finish(std::move(out), 0.7f, 0.03);
}

}  // namespace

engine::PcmClip RenderJellyWobbleRed() { return JellyWobble(262.0); }     // C4
engine::PcmClip RenderJellyWobbleYellow() { return JellyWobble(330.0); }  // E4
engine::PcmClip RenderJellyWobbleGreen() { return JellyWobble(392.0); }   // G4
engine::PcmClip RenderJellyWobblePurple() { return JellyWobble(523.0); }  // C5

}  // namespace assetgen
