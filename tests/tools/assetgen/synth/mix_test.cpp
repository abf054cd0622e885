#include "tools/assetgen/synth/mix.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace assetgen {
namespace {

TEST(SoftClip, LeavesQuietSamplesAndRoundsLoudOnes) {
  Signal s = {0.0f, 0.3f, -0.69f, 0.8f, -1.0f, 1.2f, -1.4f, 100.0f};
  SoftClip(s);
  EXPECT_EQ(s[0], 0.0f);
  EXPECT_EQ(s[1], 0.3f);
  EXPECT_EQ(s[2], -0.69f);
  // Louder in stays louder out, below full scale, and the sign is kept.
  EXPECT_GT(s[3], 0.7f);
  EXPECT_LT(s[3], 0.8f);
  EXPECT_LT(s[4], -s[3]);
  EXPECT_GT(s[5], -s[4]);
  EXPECT_LT(s[6], -s[5]);
  EXPECT_GT(s[6], -1.0f);
  EXPECT_LE(s[7], 1.0f);
}

TEST(Master, SetsThePeakAndRoundsOnlyThePeaks) {
  Signal s = {0.1f, -3.0f, 2.0f, 0.5f};
  Master(s, 0.6f);
  EXPECT_FLOAT_EQ(s[1], -0.6f);
  // Samples below the clip's knee keep their proportions; the peak has been rounded down
  // against them.
  EXPECT_NEAR(s[2] / s[3], 4.0f, 1e-4f);
  EXPECT_NEAR(s[3] / s[0], 5.0f, 1e-4f);
  EXPECT_LT(-s[1] / s[2], 1.5f);
  Signal silent(10, 0.0f);
  Master(silent, 0.6f);
  for (const float x : silent) EXPECT_EQ(x, 0.0f);
}

TEST(LoudestWindowRms, MeasuresTheLoudestStretchNotThePeak) {
  constexpr int kRate = 1000;
  Signal s(2000, 0.0f);
  // A lone spike barely moves a 100 ms window; a held level of 0.5 fills it.
  s[100] = 1.0f;
  for (std::size_t i = 1000; i < 1300; ++i) s[i] = (i % 2 == 0) ? 0.5f : -0.5f;
  EXPECT_NEAR(LoudestWindowRms(s, 0.1, kRate), 0.5f, 1e-6f);
  const Signal spike(s.begin(), s.begin() + 500);
  EXPECT_NEAR(LoudestWindowRms(spike, 0.1, kRate), std::sqrt(1.0f / 100.0f), 1e-6f);
  // Shorter than the window: the whole signal is the window.
  EXPECT_NEAR(LoudestWindowRms(Signal{0.3f, -0.3f}, 0.1, kRate), 0.3f, 1e-6f);
  EXPECT_EQ(LoudestWindowRms(Signal{}, 0.1, kRate), 0.0f);
}

TEST(MixInto, WrapsLoopsAndDropsOneShotTails) {
  const Signal track = {1.0f, 2.0f, 3.0f};
  Signal loop(4, 0.0f);
  MixInto(loop, track, 2.0f, 2, Ending::Loop);
  EXPECT_EQ(loop, (Signal{6.0f, 0.0f, 2.0f, 4.0f}));
  Signal once(4, 0.0f);
  MixInto(once, track, 1.0f, 2, Ending::OneShot);
  EXPECT_EQ(once, (Signal{0.0f, 0.0f, 1.0f, 2.0f}));
}

TEST(Fades, StartAndEndExactlyAtZero) {
  Signal s(100, 1.0f);
  FadeIn(s, 10.0 / 1000.0, 1000);
  FadeOut(s, 10.0 / 1000.0, 1000);
  EXPECT_EQ(s.front(), 0.0f);
  EXPECT_EQ(s.back(), 0.0f);
  EXPECT_EQ(s[50], 1.0f);
  for (std::size_t i = 1; i < 10; ++i) EXPECT_GT(s[i], s[i - 1]);
  for (std::size_t i = 91; i < 100; ++i) EXPECT_LT(s[i], s[i - 1]);
}

TEST(ToPcm, RoundsAndClampsToSixteenBit) {
  const auto clip = ToPcm({0.0f, 1.0f, -1.0f, 0.5f, 1.2f, -3.0f}, 22050);
  EXPECT_EQ(clip.sampleRate, 22050);
  EXPECT_EQ(clip.channels, 1);
  EXPECT_EQ(clip.samples, (std::vector<int16_t>{0, 32767, -32767, 16384, 32767, -32767}));
}

}  // namespace
}  // namespace assetgen
