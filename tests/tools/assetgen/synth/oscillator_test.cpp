/*
 * Checks the raw shapes given by WaveAt, whose phase counts in cycles, and then the pitch of an
 * Oscillator, which carries its phase from one call of Next to the next.
 */
#include "tools/assetgen/synth/oscillator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

TEST(Waveform, EachShapeIsPeriodicAndReachesFullScale) {
  for (const Waveform w : {Waveform::Sine, Waveform::Triangle, Waveform::Square, Waveform::Saw}) {
    SCOPED_TRACE(static_cast<int>(w));
    float low = 0.0f;
    float high = 0.0f;
    double mean = 0.0;
    constexpr int kSteps = 4000;
    for (int i = 0; i < kSteps; ++i) {
      const double phase = static_cast<double>(i) / kSteps;
      const float x = WaveAt(w, phase);
      // Three whole cycles later the shape must give the same value.
      EXPECT_NEAR(WaveAt(w, phase + 3.0), x, 1e-5);
      low = std::min(low, x);
      high = std::max(high, x);
      mean += x;
    }
    EXPECT_NEAR(high, 1.0f, 0.01f);
    EXPECT_NEAR(low, -1.0f, 0.01f);
    EXPECT_NEAR(mean / kSteps, 0.0, 1e-3);  // no offset to thump when a note starts
  }
  // A quarter of a cycle is the crest of the sine and the triangle, which fixes where in the cycle
  // the shapes start.
  EXPECT_NEAR(WaveAt(Waveform::Sine, 0.25), 1.0f, 1e-6f);
  EXPECT_NEAR(WaveAt(Waveform::Triangle, 0.25), 1.0f, 1e-6f);
  EXPECT_NEAR(WaveAt(Waveform::Square, 0.25), 1.0f, 1e-6f);
}

TEST(Oscillator, KeepsItsPitch) {
  // 441 Hz at 22050 Hz: one second holds 441 cycles, so 882 sign changes.
  for (const Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Saw}) {
    SCOPED_TRACE(static_cast<int>(w));
    Oscillator osc(w);
    int crossings = 0;
    // The first sample is drawn outside the loop, so 22050 calls make exactly one second.
    float previous = osc.Next(441.0, 22050);
    for (int i = 1; i < 22050; ++i) {
      const float x = osc.Next(441.0, 22050);
      // Zero counts as positive, so a sample landing exactly on zero does not add a crossing of
      // its own.
      if ((x >= 0.0f) != (previous >= 0.0f)) ++crossings;
      previous = x;
    }
    EXPECT_NEAR(crossings, 882, 2);
  }
}

}  // namespace
}  // namespace assetgen
