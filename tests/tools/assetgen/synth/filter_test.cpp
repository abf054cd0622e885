#include "tools/assetgen/synth/filter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tools/assetgen/synth/oscillator.hpp"

namespace assetgen {
namespace {

constexpr int kRate = 22050;

Signal Tone(double hz, std::size_t frames) {
  Signal s(frames);
  for (std::size_t i = 0; i < frames; ++i)
    s[i] = WaveAt(Waveform::Sine, hz * static_cast<double>(i) / kRate);
  return s;
}

float Peak(const Signal& s, std::size_t from) {
  float peak = 0.0f;
  for (std::size_t i = from; i < s.size(); ++i) peak = std::max(peak, std::fabs(s[i]));
  return peak;
}

TEST(Filter, PassesOneSideOfTheCutoffAndDampsTheOther) {
  const std::size_t frames = kRate / 2;
  const std::size_t settled = frames / 2;
  // Passes what is well inside its band and damps what is well outside it. The one-pole
  // stages cannot reach full level right up at the top of the range, hence 0.7 there.
  const struct {
    FilterKind kind;
    double hz;
    float low;
    float high;
  } cases[] = {
      {FilterKind::LowPass, 100.0, 0.95f, 1.0f},
      {FilterKind::LowPass, 8000.0, 0.0f, 0.05f},
      {FilterKind::HighPass, 100.0, 0.0f, 0.05f},
      {FilterKind::HighPass, 8000.0, 0.7f, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hz);
    Signal s = Tone(c.hz, frames);
    ApplyFilter(s, c.kind, 1000.0, kRate, Ending::OneShot);
    EXPECT_GE(Peak(s, settled), c.low);
    EXPECT_LE(Peak(s, settled), c.high);
  }
}

// Filtering a loop must give what the filter gives once it has been playing that loop for a
// while, so the start of the loop follows on from its end.
TEST(Filter, LoopStartsAsIfTheLoopHadAlreadyPlayed) {
  const std::size_t frames = 2205;  // a whole number of 300 Hz cycles, and then some noise
  Signal loop = Tone(300.0, frames);
  for (std::size_t i = 0; i < frames; i += 97) loop[i] += 0.5f;
  Signal twice = loop;
  twice.insert(twice.end(), loop.begin(), loop.end());

  for (const FilterKind kind : {FilterKind::LowPass, FilterKind::HighPass}) {
    Signal filtered = loop;
    Signal reference = twice;
    ApplyFilter(filtered, kind, 500.0, kRate, Ending::Loop);
    ApplyFilter(reference, kind, 500.0, kRate, Ending::OneShot);
    for (std::size_t i = 0; i < frames; ++i)
      ASSERT_NEAR(filtered[i], reference[frames + i], 1e-4f) << i;
  }
}

TEST(FilterSweep, FollowsItsCutoffAndMatchesAFixedFilterWhenItStandsStill) {
  const std::size_t frames = kRate;
  // A low-pass opening from well below a 2 kHz tone to well above it.
  Signal s = Tone(2000.0, frames);
  ApplyFilterSweep(
      s, FilterKind::LowPass,
      Contour({{0.0, 150.0}, {0.2, 150.0}, {0.8, 15000.0}}, Interpolation::Exponential), kRate);
  float closed = 0.0f;
  for (std::size_t i = kRate / 10; i < kRate / 5; ++i) closed = std::max(closed, std::fabs(s[i]));
  EXPECT_LT(closed, 0.05f);
  EXPECT_GT(Peak(s, frames - kRate / 10), 0.9f);

  for (const FilterKind kind : {FilterKind::LowPass, FilterKind::HighPass}) {
    Signal fixed = Tone(700.0, 4000);
    for (std::size_t i = 0; i < fixed.size(); i += 61) fixed[i] += 0.4f;
    Signal swept = fixed;
    ApplyFilter(fixed, kind, 1200.0, kRate, Ending::OneShot);
    ApplyFilterSweep(swept, kind, Contour({{0.0, 1200.0}}, Interpolation::Exponential), kRate);
    EXPECT_EQ(swept, fixed);
  }
}

}  // namespace
}  // namespace assetgen
