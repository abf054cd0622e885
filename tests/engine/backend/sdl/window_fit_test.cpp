// The window's first size on the displays the game meets, and how window positions land
// on the engine's screen: the window's own pixels, or a simulated device's screen drawn
// with bars beside it.
#include "engine/backend/sdl/window_fit.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Rect;
using engine::Vec2;
using engine::sdl::FirstWindowSize;
using engine::sdl::PointMapping;
using engine::sdl::ScreenPlacement;
using engine::sdl::WindowSize;

constexpr WindowSize kGame{1560, 720};
constexpr WindowSize kTablet4x3{2048, 1536};

struct Display {
  std::string name;
  WindowSize shape;
  WindowSize usable;  // in the system's window units, panels left out
  WindowSize expected;
};

TEST(FirstWindowSize, FollowsTheDisplayNeverBelowTheReferenceNorBeyondTheDisplay) {
  const Display displays[] = {
      {"1920x1080: the reference is larger than four fifths", kGame, {1920, 1052}, {1560, 720}},
      {"3840x2160 at 192 dpi in pixels: four fifths of it", kGame, {3840, 2132}, {3072, 1418}},
      {"3840x2160 scaled to 1920x1080 points", kGame, {1920, 1050}, {1560, 720}},
      {"1366x768: the reference fitted in the display", kGame, {1366, 740}, {1366, 630}},
      {"1024x600: the reference fitted in the display", kGame, {1024, 576}, {1024, 473}},
      {"a tall usable area: the width decides", kGame, {1200, 1900}, {1200, 554}},
      {"a display that does not tell its size", kGame, {0, 0}, {1560, 720}},
      {"a 4:3 tablet on 1920x1080: four fifths", kTablet4x3, {1920, 1052}, {1123, 842}},
      {"a 4:3 tablet on 1024x600: fitted in it", kTablet4x3, {1024, 576}, {768, 576}},
      {"a 4:3 tablet on 1366x768: its reference height", kTablet4x3, {1366, 740}, {960, 720}},
  };
  for (const Display& d : displays) {
    const WindowSize size = FirstWindowSize(d.shape, d.usable);
    EXPECT_EQ(size.width, d.expected.width) << d.name;
    EXPECT_EQ(size.height, d.expected.height) << d.name;
    if (d.usable.width > 0) {
      EXPECT_LE(size.width, d.usable.width) << d.name;
      EXPECT_LE(size.height, d.usable.height) << d.name;
    }
  }
}

TEST(ScreenPlacement, TheWindowsOwnScreenFillsItAKeptOneIsCentredBetweenBars) {
  EXPECT_EQ(ScreenPlacement({3072, 1418}, {3072, 1418}), (Rect{0, 0, 3072, 1418}));
  EXPECT_EQ(ScreenPlacement(kTablet4x3, {1600, 900}), (Rect{200, 0, 1200, 900}))
      << "bars left and right";
  EXPECT_EQ(ScreenPlacement(kGame, {1560, 1440}), (Rect{0, 360, 1560, 720}))
      << "bars above and below";
}

TEST(PointMapping, WindowPointsBecomeScreenPixelsFromTheBottomLeft) {
  // Two pixels a point, the window's pixels are the screen.
  const PointMapping own({1560, 720}, {3120, 1440});
  EXPECT_EQ(own.FromWindow(0, 0), (Vec2{0, 1440}));
  EXPECT_EQ(own.FromWindow(780, 360), (Vec2{1560, 720}));
  EXPECT_EQ(own.FromWindow(1560, 720), (Vec2{3120, 0}));
  EXPECT_EQ(own.FromTouch(0.25f, 0.75f), (Vec2{780, 360}));

  // A 4:3 tablet's screen shown in an 800 x 450 point window of 1600 x 900 pixels.
  const PointMapping kept({800, 450}, {1600, 900}, kTablet4x3,
                          ScreenPlacement(kTablet4x3, {1600, 900}));
  EXPECT_EQ(kept.FromWindow(100, 0), (Vec2{0, 1536})) << "the bar's edge is the screen's";
  EXPECT_EQ(kept.FromWindow(400, 225), (Vec2{1024, 768}));
  EXPECT_EQ(kept.FromWindow(700, 450), (Vec2{2048, 0}));
  EXPECT_EQ(kept.FromTouch(0.5f, 0.5f), (Vec2{1024, 768}));
  EXPECT_LT(kept.FromWindow(50, 225).x, 0) << "on a bar: off the screen, touching nothing";
}

}  // namespace
