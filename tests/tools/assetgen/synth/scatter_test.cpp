/*
 * Checks that ScatterTimes splits a span into equal slots and puts one seeded, irregular time in
 * each, and that it refuses impossible arguments.
 */
#include "tools/assetgen/synth/scatter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace assetgen {
namespace {

TEST(ScatterTimes, PutsOneTimeInEachSlotIrregularlyAndRepeatably) {
  const auto times = ScatterTimes(20, 0.5, 1.5, 7);
  ASSERT_EQ(times.size(), 20u);
  // The span from 0.5 to 1.5 divided by 20 gives 0.05, so the time at index 3 must lie from 0.65
  // up to but not including 0.70.
  constexpr double kSlot = 0.05;
  double smallestOffset = 1.0;
  double largestOffset = 0.0;
  for (std::size_t i = 0; i < times.size(); ++i) {
    const double slotStart = 0.5 + kSlot * static_cast<double>(i);
    ASSERT_GE(times[i], slotStart) << i;
    ASSERT_LT(times[i], slotStart + kSlot) << i;
    // The offset is a fraction of the slot, from 0 up to 1, which is why the two extremes start at
    // the opposite ends.
    const double offset = (times[i] - slotStart) / kSlot;
    smallestOffset = std::min(smallestOffset, offset);
    largestOffset = std::max(largestOffset, offset);
  }
  // Not a metronome: the places within the slots vary.
  EXPECT_GT(largestOffset - smallestOffset, 0.3);
  EXPECT_EQ(ScatterTimes(20, 0.5, 1.5, 7), times);
  EXPECT_NE(ScatterTimes(20, 0.5, 1.5, 8), times);
}

TEST(ScatterTimes, RefusesImpossibleShowers) {
  // No times at all is a valid request, unlike a negative count or a span that is empty or runs
  // backwards.
  EXPECT_TRUE(ScatterTimes(0, 0.0, 1.0, 1).empty());
  EXPECT_THROW(static_cast<void>(ScatterTimes(-1, 0.0, 1.0, 1)), std::invalid_argument);
  EXPECT_THROW(static_cast<void>(ScatterTimes(3, 1.0, 1.0, 1)), std::invalid_argument);
  EXPECT_THROW(static_cast<void>(ScatterTimes(3, 1.0, 0.5, 1)), std::invalid_argument);
}

}  // namespace
}  // namespace assetgen
