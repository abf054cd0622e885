#include "tools/assetgen/synth/instrument.hpp"

#include <gtest/gtest.h>

namespace assetgen {
namespace {

constexpr int kRate = 22050;

Instrument Plain() {
  Instrument plain;
  plain.layers = {{Waveform::Sine, 1.0, 1.0f, 0.0}};
  plain.envelope = {0.005, 0.05, 0.8, 0.05};
  return plain;
}

int UpwardCrossings(const Signal& s, std::size_t from, std::size_t to) {
  int crossings = 0;
  for (std::size_t i = from + 1; i < to; ++i)
    if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++crossings;
  return crossings;
}

TEST(RenderGlide, FollowsItsPitchPath) {
  // 200 Hz for the first half second, then up to 800 Hz over the second half.
  const Contour path({{0.0, 200.0}, {0.5, 200.0}, {1.0, 800.0}}, Interpolation::Exponential);
  const Signal glide = RenderGlide(Plain(), path, 1.2, kRate);
  ASSERT_EQ(glide.size(), 27563u);  // the gate and release, 1.25 s, rounded up to a frame
  // Cycles counted over a tenth of a second: 20 at 200 Hz, 80 once at 800 Hz.
  EXPECT_NEAR(UpwardCrossings(glide, kRate / 10, kRate / 5), 20, 1);
  EXPECT_NEAR(UpwardCrossings(glide, kRate, kRate + kRate / 10), 80, 1);
  // Half way up the exponential glide is the octave between them.
  const auto threeQuarters = static_cast<std::size_t>(0.75 * kRate);
  EXPECT_NEAR(UpwardCrossings(glide, threeQuarters - kRate / 20, threeQuarters + kRate / 20), 40,
              2);
}

TEST(RenderGlide, OnAFlatPathIsTheNoteItself) {
  Instrument wobbly = Plain();
  wobbly.vibratoHz = 6.0;
  wobbly.vibratoCents = 30.0;
  wobbly.slideFrom = 1.5;
  wobbly.slideSeconds = 0.05;
  const Contour flat({{0.0, 440.0}}, Interpolation::Exponential);
  EXPECT_EQ(RenderGlide(wobbly, flat, 0.3, kRate, 0.5f),
            RenderNote(wobbly, 440.0, 0.3, kRate, 0.5f));
}

}  // namespace
}  // namespace assetgen
