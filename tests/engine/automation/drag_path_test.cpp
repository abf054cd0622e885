// Where the finger is at each frame of a drag through listed points.
#include "engine/automation/drag_path.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;
using engine::automation::DragPositions;

// Runs each row of a table through DragPositions and compares the whole returned path. The
// starting point is never among the results unless it is the only point given.
TEST(DragPathTest, EveryListedPointIsReachedAndTheFramesAreShared) {
  struct Case {
    const char* name;
    std::vector<Vec2> points;
    std::int64_t frames;
    std::vector<Vec2> expected;
  };
  // Three frames over two stretches split as 2 + 1, so the first stretch stops halfway at {5, 0}.
  const Case cases[] = {
      {"straight line", {{0, 0}, {40, 0}}, 4, {{10, 0}, {20, 0}, {30, 0}, {40, 0}}},
      {"too few frames: one per stretch", {{0, 0}, {10, 0}, {10, 10}}, 0, {{10, 0}, {10, 10}}},
      {"uneven share: the first stretches get the extra frame",
       {{0, 0}, {10, 0}, {10, 10}},
       3,
       {{5, 0}, {10, 0}, {10, 10}}},
      {"a single point holds still", {{7, 7}}, 2, {{7, 7}, {7, 7}}},
      {"no points", {}, 5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DragPositions(c.points, c.frames), c.expected);
  }
}

}  // namespace
