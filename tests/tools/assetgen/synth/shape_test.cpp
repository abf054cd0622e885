#include "tools/assetgen/synth/shape.hpp"

#include <gtest/gtest.h>

namespace assetgen {
namespace {

constexpr int kRate = 1000;

TEST(Shape, EnvelopeAndLevelScaleEachSampleByTheirValueAtItsTime) {
  const Adsr env{0.01, 0.02, 0.5, 0.04};
  Signal shaped(100, 2.0f);
  ApplyEnvelope(shaped, env, 0.05, kRate);
  for (std::size_t i = 0; i < shaped.size(); ++i)
    ASSERT_FLOAT_EQ(shaped[i], static_cast<float>(2.0 * env.LevelAt(i / 1000.0, 0.05))) << i;
  // Past the release the signal is silent, however long it runs on.
  EXPECT_EQ(shaped[90], 0.0f);

  Signal ramp(11, -1.0f);
  ApplyLevel(ramp, Contour({{0.0, 0.0}, {0.01, 1.0}}, Interpolation::Linear), kRate);
  EXPECT_EQ(ramp[0], 0.0f);
  EXPECT_FLOAT_EQ(ramp[5], -0.5f);
  EXPECT_FLOAT_EQ(ramp[10], -1.0f);
}

}  // namespace
}  // namespace assetgen
