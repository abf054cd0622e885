/*
 * Builds each drum from a short sine note, a burst of shaped noise, or both. The tonal parts go
 * through RenderNote with a falling pitch slide, and the noise is shaped sample by sample and then
 * filtered. No state outlives a call, and the noise voices take their seed from the caller.
 */
#include "tools/assetgen/synth/drums.hpp"

#include <cmath>

#include "tools/assetgen/synth/filter.hpp"
#include "tools/assetgen/synth/instrument.hpp"
#include "tools/assetgen/synth/noise.hpp"

namespace assetgen {

Signal SoftKick(int sampleRate) {
  Instrument kick;
  kick.layers = {{Waveform::Sine, 1.0, 1.0f, 0.0}};
  kick.envelope = {0.002, 0.22, 0.0, 0.02};
  // The slide starts at 2.6 * 58 = 150.8 Hz and reaches 58 Hz after 0.05 s.
  kick.slideFrom = 2.6;
  kick.slideSeconds = 0.05;
  // The gate is attack plus decay, 0.002 + 0.22. With a sustain of zero the note has died away by
  // then, and the release only adds silence.
  Signal out = RenderNote(kick, 58.0, 0.222, sampleRate);
  // Keeps the thump and takes the edge off the start of the slide.
  ApplyFilter(out, FilterKind::LowPass, 900.0, sampleRate, Ending::OneShot);
  return out;
}

Signal Shaker(int sampleRate, uint64_t seed) {
  constexpr double kAttack = 0.004;
  constexpr double kLength = 0.07;
  Noise noise(seed);
  Signal out(static_cast<std::size_t>(kLength * sampleRate));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    // Runs from 1 at the start towards 0 at the end. Squared, it leaves a quarter of the level at
    // half the length.
    const double left = 1.0 - t / kLength;
    const double level = t < kAttack ? t / kAttack : left * left;
    out[i] = static_cast<float>(noise.Next() * level);
  }
  ApplyFilter(out, FilterKind::HighPass, 5000.0, sampleRate, Ending::OneShot);
  ApplyFilter(out, FilterKind::LowPass, 9000.0, sampleRate, Ending::OneShot);
  return out;
}

Signal SoftSnare(int sampleRate, uint64_t seed) {
  constexpr double kLength = 0.13;
  Noise noise(seed);
  Signal out(static_cast<std::size_t>(kLength * sampleRate));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    const double left = 1.0 - t / kLength;
    // Cubed rather than squared, the tail drops faster: an eighth is left at half the length.
    const double level = t < 0.002 ? t / 0.002 : left * left * left;
    out[i] = static_cast<float>(noise.Next() * level);
  }
  // The noise is filtered before the body is added, since this high-pass would strip most of a 190
  // Hz tone.
  ApplyFilter(out, FilterKind::HighPass, 1200.0, sampleRate, Ending::OneShot);
  ApplyFilter(out, FilterKind::LowPass, 6500.0, sampleRate, Ending::OneShot);

  Instrument body;
  body.layers = {{Waveform::Sine, 1.0, 1.0f, 0.0}};
  body.envelope = {0.002, 0.06, 0.0, 0.01};
  body.slideFrom = 1.3;
  body.slideSeconds = 0.02;
  const Signal thump = RenderNote(body, 190.0, 0.062, sampleRate);
  for (std::size_t i = 0; i < thump.size() && i < out.size(); ++i) out[i] += 0.6f * thump[i];
  return out;
}

Signal Woodblock(int sampleRate, double frequency) {
  Instrument block;
  // The upper layer fades by 40 per second on top of the envelope, so after 0.025 s it is down to
  // about 37 percent of its share.
  block.layers = {{Waveform::Sine, 1.0, 1.0f, 0.0}, {Waveform::Sine, 2.76, 0.35f, 40.0}};
  block.envelope = {0.001, 0.07, 0.0, 0.01};
  block.slideFrom = 1.04;
  block.slideSeconds = 0.01;
  return RenderNote(block, frequency, 0.071, sampleRate);
}

}  // namespace assetgen
