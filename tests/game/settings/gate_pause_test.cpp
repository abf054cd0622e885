/*
 * Checks the wait that wrong answers bring: first the table of seconds per count, then one pause
 * taken through three misses, expiry, a restarted clock and a pass.
 */
#include "game/settings/gate_pause.hpp"

#include <gtest/gtest.h>

namespace {

TEST(GatePause, RestsDoubleFromOneSecondToHalfAMinuteAndAPassStartsOver) {
  const std::pair<int, double> rests[] = {{0, 0},  {1, 1},  {2, 2},  {3, 4},    {4, 8},
                                          {5, 16}, {6, 30}, {7, 30}, {1000, 30}};
  for (const auto& [wrong, seconds] : rests) EXPECT_EQ(GatePause::SecondsAfter(wrong), seconds);

  GatePause pause;
  EXPECT_FALSE(pause.RestingAt(0));
  // Three misses at 100 rest 4 seconds, so 3 remain at 101 and the rest is over at 104 itself.
  for (int i = 0; i < 3; ++i) pause.NoteWrongAnswer(100);
  EXPECT_EQ(pause.RemainingAt(101), 3);
  EXPECT_TRUE(pause.RestingAt(103.9));
  EXPECT_FALSE(pause.RestingAt(104));
  // A clock that starts over (a new world) never makes the rest longer than itself.
  EXPECT_EQ(pause.RemainingAt(0), 4);
  pause.NotePass();
  EXPECT_FALSE(pause.RestingAt(100));
  pause.NoteWrongAnswer(200);
  EXPECT_EQ(pause.RemainingAt(200), 1);
}

}  // namespace
