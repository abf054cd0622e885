/*
 * Checks the level of an Adsr over time for a note held for a given gate, first at chosen moments
 * and then frame by frame. The release starts when the gate ends, so a note sounds for the gate
 * plus the release.
 */
#include "tools/assetgen/synth/envelope.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace assetgen {
namespace {

TEST(Adsr, PassesThroughEachStage) {
  // With a gate of 0.5 the level peaks at 0.01, settles at 0.5 by 0.11 and reaches zero at 0.7.
  const Adsr env{0.01, 0.1, 0.5, 0.2};
  const double gate = 0.5;
  EXPECT_EQ(env.LevelAt(-0.001, gate), 0.0);
  EXPECT_EQ(env.LevelAt(0.0, gate), 0.0);
  EXPECT_NEAR(env.LevelAt(0.005, gate), 0.5, 1e-9);
  EXPECT_NEAR(env.LevelAt(0.01, gate), 1.0, 1e-9);
  EXPECT_NEAR(env.LevelAt(0.11, gate), 0.5, 1e-9);
  EXPECT_NEAR(env.LevelAt(0.3, gate), 0.5, 1e-9);
  EXPECT_NEAR(env.LevelAt(gate, gate), 0.5, 1e-9);
  EXPECT_GT(env.LevelAt(gate + 0.1, gate), 0.0);
  EXPECT_LT(env.LevelAt(gate + 0.1, gate), 0.5);
  EXPECT_EQ(env.LevelAt(gate + 0.2, gate), 0.0);
  EXPECT_EQ(env.LevelAt(gate + 1.0, gate), 0.0);
  EXPECT_DOUBLE_EQ(env.Length(gate), 0.7);
}

// A jump in level is a click; this holds however short the note is held.
TEST(Adsr, NeverJumps) {
  const Adsr env{0.02, 0.1, 0.3, 0.05};
  // With a 0.02 s attack and a 0.1 s decay, these gates end during the attack, at the peak, during
  // the decay and in the sustain.
  for (const double gate : {0.005, 0.02, 0.07, 0.5}) {
    SCOPED_TRACE(gate);
    constexpr double kStep = 1.0 / 22050.0;
    double previous = 0.0;
    for (double t = 0.0; t < env.Length(gate) + 0.01; t += kStep) {
      const double level = env.LevelAt(t, gate);
      ASSERT_GE(level, 0.0);
      ASSERT_LE(level, 1.0);
      // A straight attack climbs 1/441, about 0.0023, a frame. A release that began at the sustain
      // level of 0.3 instead of the current level would break this limit for the 0.005 gate.
      ASSERT_LT(std::fabs(level - previous), 0.01) << "at " << t;
      previous = level;
    }
    EXPECT_EQ(previous, 0.0);
  }
}

}  // namespace
}  // namespace assetgen
