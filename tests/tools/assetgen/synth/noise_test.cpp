/*
 * Checks that Noise gives a repeatable, evenly spread stream for a seed, and that WhiteNoise is
 * that same stream cut to a length.
 */
#include "tools/assetgen/synth/noise.hpp"

#include <gtest/gtest.h>

namespace assetgen {
namespace {

TEST(Noise, IsRepeatableFromItsSeedAndEvenlySpread) {
  Noise a(42);
  Noise b(42);
  Noise other(43);
  int differences = 0;
  double sum = 0.0;
  double squares = 0.0;
  constexpr int kCount = 100000;
  for (int i = 0; i < kCount; ++i) {
    const float x = a.Next();
    ASSERT_EQ(x, b.Next());
    if (x != other.Next()) ++differences;
    ASSERT_GE(x, -1.0f);
    ASSERT_LT(x, 1.0f);
    sum += x;
    squares += static_cast<double>(x) * x;
  }
  // Neighbouring seeds must give different streams; a few chance matches are tolerated.
  EXPECT_GT(differences, kCount - 10);
  // The mean of this many draws strays by about 0.002, well inside the tolerance.
  EXPECT_NEAR(sum / kCount, 0.0, 0.01);
  EXPECT_NEAR(squares / kCount, 1.0 / 3.0, 0.01);  // the variance of uniform noise on [-1, 1)
  // Some generators stick at one value when seeded with zero, so two draws must differ.
  Noise zero(0);
  EXPECT_NE(zero.Next(), zero.Next());
}

TEST(WhiteNoise, IsTheSeedsNoiseForAWholeNumberOfFrames) {
  const Signal noise = WhiteNoise(0.01, 9, 22050);
  ASSERT_EQ(noise.size(), 221u);  // 220.5 frames, rounded
  Noise same(9);
  for (const float x : noise) ASSERT_EQ(x, same.Next());
}

}  // namespace
}  // namespace assetgen
