// Frames spaced at the requested rate, and a late frame moving the schedule on instead of
// causing a burst.
#include "engine/backend/sdl/frame_pacer.hpp"

#include <gtest/gtest.h>

namespace {

TEST(FramePacer, WaitsToTheNextBoundaryAndStartsAgainAfterALateFrame) {
  engine::sdl::FramePacer pacer;
  const double period = 1.0 / 50;
  EXPECT_DOUBLE_EQ(pacer.WaitBeforeNextFrame(10.000, 50), 0);  // the first frame is due now
  EXPECT_NEAR(pacer.WaitBeforeNextFrame(10.005, 50), period - 0.005, 1e-9);
  EXPECT_NEAR(pacer.WaitBeforeNextFrame(10.030, 50), 0.010, 1e-9) << "boundary at 10.04";
  // A frame that ends 0.1 s late runs the next one at once, then keeps the new pace.
  EXPECT_DOUBLE_EQ(pacer.WaitBeforeNextFrame(10.160, 50), 0);
  EXPECT_NEAR(pacer.WaitBeforeNextFrame(10.170, 50), 0.010, 1e-9);
  EXPECT_DOUBLE_EQ(pacer.WaitBeforeNextFrame(10.171, 0), 0) << "no rate: no waiting";
}

}  // namespace
