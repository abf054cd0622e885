// Every level can be won: cutting each of its five pizzas along the four strokes its
// designer meant leaves eight pieces near the target area, for three stars.
#include <gtest/gtest.h>

#include "tests/scenario/slice/slice_fixture.hpp"

namespace {

class EveryLevel : public slice_tests::SliceTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevel, CutAlongItsDesignedStrokesEarnsThreeStars) {
  StoreLevels(0);
  const float accuracy = PlayDesigned(GetParam());
  EXPECT_GE(accuracy, 90) << "level " << GetParam();
  EXPECT_EQ(Stored("level_" + std::to_string(GetParam())), 3);
  // The level's own code reports nothing; how the cutter fares is its own tests' concern.
  for (const auto& line : ProblemsLogged())
    EXPECT_EQ(line.text.rfind("MeshCutter:", 0), 0u) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Slice, EveryLevel, ::testing::Range(1, 26));

}  // namespace
