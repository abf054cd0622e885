// The screen-fitting rules on their own: how far edge buttons move for a cut-out or a
// navigation bar, the camera size that follows a canvas and the tall-screen steps.
#include <gtest/gtest.h>

#include "engine/ui/text_metrics.hpp"
#include "game/ui/aspect.hpp"
#include "game/ui/camera_canvas_sync.hpp"
#include "game/ui/custom_text_underline.hpp"
#include "game/ui/ui_resize.hpp"

namespace {

using Lumora::InteractiveCore::Utils::SyncedOrthographicSize;

// Calls the fitting functions directly, with tables of inputs and expected results and no scene
// running. The tests share no state, and many rows sit on a limit or a rounding edge.
TEST(ScreenFitRules, EdgeShiftIsTheLargerOfTheCutOutQuarterAndHalfTheNavigationBar) {
  struct Case {
    int screen;
    float safe;
    int navi;
    // First row: the cut-out gives (2400 - 2280) / 4 = 30 and the bar 126 / 2 = 63, so 63 wins. A
    // bar of 127 also gives 63, as its half drops the fraction, while a quarter of 110 stays 27.5.
    float shift;
  } cases[] = {{2400, 2280, 126, 63},  {2400, 2400, 0, 0},    {2400, 2000, 126, 100},
               {2340, 2230, 0, 27.5f}, {2340, 2340, 127, 63}, {2048, 2048, 96, 48}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(SafeAreaOffset(c.screen, c.safe, c.navi), c.shift) << c.screen << " " << c.safe;
}

TEST(ScreenFitRules, CameraFollowsTheCanvasAndZoomsOnlyOutsideTheRatioRange) {
  struct Case {
    float width, height;
    bool clamp;
    // A ratio of exactly 4:3 is still inside the range. At 3240 wide the ratio 3 is 1.2857 times
    // the upper limit, and half of that excess makes 5.4 about 6.17.
    float size;
  } cases[] = {{1920, 1080, true, 5.4f},
               {2400, 1080, true, 5.4f},
               {1440, 1080, true, 5.4f},
               {1080, 1080, true, 6.1714287f},
               {1080, 1080, false, 5.4f},
               {3240, 1080, true, 5.4f * (1 + (3.0f / (21.0f / 9.0f) - 1) * 0.5f)}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(SyncedOrthographicSize(1080, c.width, c.height, c.clamp, {4, 3}, {21, 9}),
                    c.size)
        << c.width << "x" << c.height;
}

TEST(ScreenFitRules, TallScreensShowMoreInSteps) {
  EXPECT_FLOAT_EQ(AspectOrthographicSize(1.0f, 5.0f), 5.0f);
  EXPECT_FLOAT_EQ(AspectOrthographicSize(0.75f, 5.0f), 0.9f);
  EXPECT_FLOAT_EQ(AspectOrthographicSize(0.55f, 5.0f), 1.1f);
  EXPECT_FLOAT_EQ(AspectOrthographicSize(0.45f, 5.0f), 1.3f);
}

TEST(ScreenFitRules, UnderlinesRoundHalvesToEvenAndKeepAtLeastOneUnderscore) {
  struct Case {
    float text, underscore;
    // 10.5 goes down to 10 and 11.5 up to 12. An empty text or an underscore of no width still
    // gives 1.
    int count;
  } cases[] = {{105, 10, 10}, {115, 10, 12}, {104, 10, 10}, {14, 10, 1},
               {25, 10, 2},   {0, 10, 1},    {50, 0, 1}};
  for (const Case& c : cases) EXPECT_EQ(UnderscoreCount(c.text, c.underscore), c.count) << c.text;
  // Without a font the estimate is the same on every machine.
  EXPECT_FLOAT_EQ(engine::TextMetrics::EstimatedWidth("Terms", 25), 70);
  // Four Hangul syllables count 25 each; counting their twelve UTF-8 bytes would give far more.
  EXPECT_FLOAT_EQ(engine::TextMetrics::EstimatedWidth("이용약관", 25), 100);
}

}  // namespace
