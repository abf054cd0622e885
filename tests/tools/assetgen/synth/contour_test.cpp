/*
 * Checks how a Contour turns timed points into a value at any time, how Scaled multiplies those
 * values, and which point lists the constructor refuses. The interpolation mode matters
 * throughout: linear contours average values, while exponential ones work in ratios and so need
 * values above zero.
 */
#include "tools/assetgen/synth/contour.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace assetgen {
namespace {

TEST(Contour, HoldsAtItsEndsAndInterpolatesBetweenPoints) {
  // The first point is at 0.1 rather than 0, so the time before it is tested as well as the time
  // after the last.
  const std::vector<ContourPoint> points = {{0.1, 100.0}, {0.3, 400.0}, {0.5, 200.0}};
  const Contour linear(points, Interpolation::Linear);
  const Contour exponential(points, Interpolation::Exponential);
  for (const Contour* contour : {&linear, &exponential}) {
    EXPECT_DOUBLE_EQ(contour->At(-1.0), 100.0);
    EXPECT_DOUBLE_EQ(contour->At(0.1), 100.0);
    EXPECT_DOUBLE_EQ(contour->At(0.3), 400.0);
    EXPECT_DOUBLE_EQ(contour->At(0.5), 200.0);
    EXPECT_DOUBLE_EQ(contour->At(9.0), 200.0);
  }
  // Halfway from 100 to 400: the average in a straight line, two octaves' middle (200) on
  // an exponential one.
  EXPECT_NEAR(linear.At(0.2), 250.0, 1e-9);
  EXPECT_NEAR(exponential.At(0.2), 200.0, 1e-9);
  EXPECT_NEAR(linear.At(0.4), 300.0, 1e-9);
  // Halfway between 400 and 200 in ratio is the square root of 400 * 200, about 282.8.
  EXPECT_NEAR(exponential.At(0.4), 400.0 / std::sqrt(2.0), 1e-9);

  // One point makes a constant contour.
  const Contour single({{0.2, 5.0}}, Interpolation::Linear);
  EXPECT_DOUBLE_EQ(single.At(0.0), 5.0);
  EXPECT_DOUBLE_EQ(single.At(1.0), 5.0);
}

TEST(Contour, ScaledKeepsTheShape) {
  const Contour path({{0.0, 100.0}, {1.0, 400.0}}, Interpolation::Exponential);
  const Contour octaveUp = path.Scaled(2.0);
  // The time 2.0 lies past the last point, so the held end value must be scaled too.
  for (const double t : {0.0, 0.25, 0.5, 1.0, 2.0})
    EXPECT_NEAR(octaveUp.At(t), 2.0 * path.At(t), 1e-9) << t;
  // A factor of zero would flatten the path to zero, which has no place on a ratio scale.
  EXPECT_THROW(static_cast<void>(path.Scaled(0.0)), std::invalid_argument);
}

TEST(Contour, RefusesPointsItCannotFollow) {
  const struct {
    const char* why;
    std::vector<ContourPoint> points;
    Interpolation interpolation;
  } cases[] = {
      {"no points", {}, Interpolation::Linear},
      {"time standing still", {{0.0, 1.0}, {0.0, 2.0}}, Interpolation::Linear},
      {"time going back", {{0.5, 1.0}, {0.2, 2.0}}, Interpolation::Linear},
      {"zero on a ratio scale", {{0.0, 1.0}, {0.5, 0.0}}, Interpolation::Exponential},
      {"below zero on a ratio scale", {{0.0, -3.0}}, Interpolation::Exponential},
  };
  // The last case has a single point, so a value is refused even where there is nothing to
  // interpolate.
  for (const auto& c : cases)
    EXPECT_THROW(Contour(c.points, c.interpolation), std::invalid_argument) << c.why;
  // A level may reach zero and go below it.
  EXPECT_NO_THROW(Contour({{0.0, 0.0}, {1.0, -1.0}}, Interpolation::Linear));
}

}  // namespace
}  // namespace assetgen
