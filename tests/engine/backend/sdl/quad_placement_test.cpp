// Quads described as SDL copies pictures: centre, size, angle, flips and the part shown,
// for upright, turned, mirrored, flipped and filled quads; sheared quads are refused.
#include "engine/backend/sdl/quad_placement.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Quad;
using engine::Vec2;
using engine::sdl::PlaceAsRect;

// Corner order used throughout: bottom left, top left, top right, bottom right, with v growing
// downwards like y. Turned returns its corners in the same order, so index i of a quad and of its
// uv describe one corner.
const Quad kFullPicture{Vec2{0, 1}, Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}};

// Corners (y down) of a w x h picture centred at (cx, cy) turned clockwise by `degrees`.
Quad Turned(float cx, float cy, float w, float h, float degrees) {
  const float a = degrees * engine::kDeg2Rad;
  // Half the width along the turned x axis, and below it half the height along the turned y axis.
  // For 40 x 20 at 90 degrees, across is (0, 20) and down is (-10, 0), so the bottom left corner
  // of a picture at (100, 50) lands at (90, 30).
  const Vec2 across{std::cos(a) * w / 2, std::sin(a) * w / 2};
  const Vec2 down{-std::sin(a) * h / 2, std::cos(a) * h / 2};
  const Vec2 c{cx, cy};
  return {c - across + down, c - across - down, c + across - down, c + across + down};
}

TEST(QuadPlacement, UprightTurnedAndMirroredRectangles) {
  struct Case {
    const char* what;
    Quad corners;
    Quad uv;
    double angle;
    bool flipX, flipY;
  };
  // Swapping corners 0 with 3 and 1 with 2 exchanges left and right while the uv stays put, which
  // is what a negative x scale does to the geometry.
  Quad mirrored = Turned(100, 50, 40, 20, 0);
  std::swap(mirrored[0], mirrored[3]);  // a negative scale across
  std::swap(mirrored[1], mirrored[2]);
  Quad upsideDown = Turned(100, 50, 40, 20, 0);
  std::swap(upsideDown[0], upsideDown[1]);  // a negative scale down
  std::swap(upsideDown[2], upsideDown[3]);
  // The geometry stays upright here and u runs from 1 to 0 instead, so the flip has to be found
  // from the uv alone.
  const Quad flippedUv{Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}, Vec2{0, 1}};
  // A vertical mirror equals a half turn plus a horizontal mirror, hence 180 degrees with flipX
  // for the last case.
  const Case cases[] = {
      {"upright", Turned(100, 50, 40, 20, 0), kFullPicture, 0, false, false},
      {"a quarter turn", Turned(100, 50, 40, 20, 90), kFullPicture, 90, false, false},
      {"turned back 30 degrees", Turned(100, 50, 40, 20, -30), kFullPicture, -30, false, false},
      {"flipped picture", Turned(100, 50, 40, 20, 0), flippedUv, 0, true, false},
      {"mirrored across", mirrored, kFullPicture, 0, true, false},
      {"mirrored down", upsideDown, kFullPicture, 180, true, false},
  };
  for (const Case& c : cases) {
    const auto placed = PlaceAsRect(c.corners, c.uv);
    ASSERT_TRUE(placed) << c.what;
    EXPECT_NEAR(placed->centre.x, 100, 1e-3) << c.what;
    EXPECT_NEAR(placed->centre.y, 50, 1e-3) << c.what;
    EXPECT_NEAR(placed->width, 40, 1e-3) << c.what;
    EXPECT_NEAR(placed->height, 20, 1e-3) << c.what;
    // The remainder folds the difference into -180 to 180, so 330 and -30, or 180 and -180, count
    // as the same angle.
    EXPECT_NEAR(std::remainder(placed->angleDegrees - c.angle, 360.0), 0, 1e-3) << c.what;
    EXPECT_EQ(placed->flipX, c.flipX) << c.what;
    EXPECT_EQ(placed->flipY, c.flipY) << c.what;
  }
}

TEST(QuadPlacement, AFilledQuadShowsItsPartAndShearedQuadsAreLeftToTriangles) {
  Quad quarterUv = kFullPicture;
  // Corners 2 and 3 are the right-hand side, so pulling their u to 0.25 shows the left quarter of
  // the picture.
  quarterUv[2].x = quarterUv[3].x = 0.25f;
  const auto filled = PlaceAsRect(Turned(10, 10, 5, 10, 0), quarterUv);
  ASSERT_TRUE(filled);
  EXPECT_FLOAT_EQ(filled->u0, 0);
  EXPECT_FLOAT_EQ(filled->u1, 0.25f);
  EXPECT_FLOAT_EQ(filled->v1, 1);

  // The bottom edge is (20, 0) and the left side is (5, -10). Their dot product is 100, not 0, so
  // no turned rectangle has these corners.
  const Quad sheared{Vec2{0, 10}, Vec2{5, 0}, Vec2{25, 0}, Vec2{20, 10}};
  EXPECT_FALSE(PlaceAsRect(sheared, kFullPicture));
  EXPECT_FALSE(PlaceAsRect(Turned(0, 0, 0, 10, 0), kFullPicture)) << "no width";
  // Here u changes along the left side of the quad instead of its top, a quarter turn of the
  // picture inside an upright quad, which no pair of flips can express.
  const Quad turnedUv{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
  EXPECT_FALSE(PlaceAsRect(Turned(0, 0, 10, 10, 0), turnedUv));
}

}  // namespace
