// Painting strokes on a surface: the mask, gaps on fast strokes, the pointer's mapping
// onto the canvas, and the undo history with its memory bound.
#include "engine/paint/paint_surface.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tests/support/engine/engine_fixture.hpp"

namespace {

using engine::GameObject;
using engine::PaintSurface;
using engine::Rgba8;
using engine::Vec2;

using Pixels = std::vector<Rgba8>;

constexpr Rgba8 kTomato{255, 93, 43, 255};
constexpr Rgba8 kPesto{194, 234, 83, 255};
constexpr Rgba8 kJam{255, 152, 198, 255};
constexpr Rgba8 kClear{};

class PaintSurfaceTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LoadScene(testing_support::kEmptyScene);
    // A canvas of our own, above whatever the scene shows.
    GameObject* canvas = GameObject::Create("PaintTestCanvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 100;
    GameObject* board = GameObject::Create("Board", canvas);
    board->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {400, 400});
    GameObject* picture = GameObject::Create("Picture", board);
    picture->AddComponent<engine::RectTransform>()->Stretch();
    picture->AddComponent<engine::Image>();
    controller = board->AddComponent<engine::PaintController>();
    surface = board->AddComponent<PaintSurface>();
    surface->controller = controller;
    Brush(kTomato, 32);
  }

  void Brush(Rgba8 colour, float size) {
    controller->brush().SetColor(colour);
    controller->brush().SetSize(size);
  }
  // A stroke through the given canvas points, as one frame's movement each.
  void Stroke(std::initializer_list<Vec2> points) {
    auto it = points.begin();
    surface->BeginStroke(*it);
    for (++it; it != points.end(); ++it) surface->ContinueStroke(*it);
    surface->EndStroke();
  }
  Pixels Snapshot() const {
    auto p = surface->canvas().pixels();
    return {p.begin(), p.end()};
  }
  Rgba8 At(int x, int y) const { return surface->canvas().at(x, y); }

  engine::PaintController* controller = nullptr;
  PaintSurface* surface = nullptr;
};

TEST_F(PaintSurfaceTest, PaintStaysInsideTheDisc) {
  surface->LimitToDisc({0.5f, 0.5f}, 0.4f);  // radius 204.8 canvas pixels around (256, 256)
  Brush(kTomato, 80);
  for (float y = 0; y <= 512; y += 32) Stroke({{0, y}, {512, y}});

  const auto& mask = surface->mask();
  int painted = 0;
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x) {
      if (mask.coverage(x, y) == 0) {
        ASSERT_EQ(At(x, y), kClear) << x << "," << y;
      } else if (mask.coverage(x, y) == 255 && At(x, y) == kTomato) {
        ++painted;
      }
    }
  EXPECT_EQ(At(256, 256), kTomato);
  EXPECT_EQ(At(256, 256 - 200), kTomato);  // just inside the rim
  EXPECT_EQ(At(256, 256 - 210), kClear);   // just outside
  EXPECT_EQ(At(5, 5), kClear);             // a corner of the rectangle
  EXPECT_GT(painted, 120000);              // the disc holds about 131800 pixels
}

TEST_F(PaintSurfaceTest, FastStrokeLeavesNoGaps) {
  Brush(kPesto, 24);
  Stroke({{30, 100}, {480, 100}, {480, 400}});  // two long jumps, one frame each
  for (int x = 30; x <= 480; ++x) ASSERT_EQ(At(x, 100), kPesto) << "x " << x;
  for (int y = 100; y <= 400; ++y) ASSERT_EQ(At(480, y), kPesto) << "y " << y;
  // The brush is as wide as it should be: solid across its core, nothing beyond its rim.
  EXPECT_EQ(At(250, 100 - 6), kPesto);
  EXPECT_EQ(At(250, 100 + 6), kPesto);
  EXPECT_EQ(At(250, 100 - 14).a, 0);
  EXPECT_EQ(At(250, 100 + 14).a, 0);
}

TEST_F(PaintSurfaceTest, StrokeDoesNotPileUpOverItself) {
  // A half-opaque brush run back and forth in one stroke stays half opaque, like one
  // long brush mark; a second stroke lays over the first.
  const Rgba8 halfTomato{255, 93, 43, 128};
  Brush(halfTomato, 40);
  Stroke({{100, 200}, {400, 200}, {100, 200}, {400, 200}});
  for (const Rgba8 p : surface->canvas().pixels()) ASSERT_LE(p.a, 128);
  EXPECT_EQ(At(250, 200), halfTomato);
  Stroke({{100, 200}, {400, 200}});
  EXPECT_EQ(At(250, 200), (Rgba8{255, 93, 43, 192}));
}

TEST_F(PaintSurfaceTest, DragOnTheElementPaintsUnderTheFinger) {
  // The element spans screen x 580..980 and y 160..560 (top-left pixels); its top-left
  // corner is the canvas's first pixel, and 400 screen pixels are 512 canvas pixels.
  const std::uint64_t versionBefore = surface->canvas().version();
  surface->canvas().MarkUploaded();
  game().Press({600, 200});
  Step();
  game().Move({960, 520});  // one fast frame to the far corner
  Step();
  game().Release({960, 520});
  Step();

  auto canvasAt = [](float sx, float sy) {
    return Vec2{(sx - 580) * 512 / 400, (sy - 160) * 512 / 400};
  };
  for (float t = 0; t <= 1; t += 0.01f) {
    const Vec2 p = canvasAt(600 + 360 * t, 200 + 320 * t);
    ASSERT_EQ(At(static_cast<int>(p.x), static_cast<int>(p.y)), kTomato) << t;
  }
  const Vec2 otherCorner = canvasAt(960, 200);  // top-right: not touched
  EXPECT_EQ(At(static_cast<int>(otherCorner.x), static_cast<int>(otherCorner.y)), kClear);
  EXPECT_TRUE(surface->CanUndo());
  EXPECT_EQ(surface->history().undoCount(), 1u);

  // What a renderer must upload: a newer version and a dirty rectangle around the stroke.
  EXPECT_GT(surface->canvas().version(), versionBefore);
  const engine::PixelRect dirty = surface->canvas().dirtyRect();
  const Vec2 start = canvasAt(600, 200), end = canvasAt(960, 520);
  EXPECT_TRUE(dirty.Contains(static_cast<int>(start.x), static_cast<int>(start.y)));
  EXPECT_TRUE(dirty.Contains(static_cast<int>(end.x), static_cast<int>(end.y)));
  EXPECT_FALSE(dirty.Contains(2, 2));  // beyond the brush's reach around the stroke
  surface->canvas().MarkUploaded();
  EXPECT_TRUE(surface->canvas().dirtyRect().empty());

  // Switched off, the surface keeps its paint and takes no more.
  surface->SetInteractable(false);
  const Pixels before = Snapshot();
  game().Press({600, 520});
  Step();
  game().Move({960, 200});
  Step();
  game().Release({960, 200});
  Step();
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(surface->history().undoCount(), 1u);
}

TEST_F(PaintSurfaceTest, UndoAndRedoRestoreTheExactPixels) {
  std::vector<Pixels> after{Snapshot()};
  const Rgba8 colours[] = {kTomato, kPesto, {255, 152, 198, 160}};
  for (int i = 0; i < 3; ++i) {
    Brush(colours[i], 60);
    const float y = 200 + 30.0f * static_cast<float>(i);  // overlapping strokes
    Stroke({{80, y}, {300, y + 40}, {420, y}});
    after.push_back(Snapshot());
  }
  ASSERT_NE(after[2], after[3]);

  EXPECT_TRUE(surface->Undo());
  EXPECT_EQ(Snapshot(), after[2]);
  EXPECT_TRUE(surface->Undo());
  EXPECT_EQ(Snapshot(), after[1]);
  EXPECT_TRUE(surface->Redo());
  EXPECT_EQ(Snapshot(), after[2]);
  EXPECT_TRUE(surface->Undo());
  EXPECT_TRUE(surface->Undo());
  EXPECT_EQ(Snapshot(), after[0]);
  EXPECT_FALSE(surface->CanUndo());

  // Nothing left to undo: nothing changes, not even the version a renderer watches.
  surface->canvas().MarkUploaded();
  const auto version = surface->canvas().version();
  EXPECT_FALSE(surface->Undo());
  EXPECT_EQ(surface->canvas().version(), version);
  EXPECT_TRUE(surface->canvas().dirtyRect().empty());

  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(surface->Redo());
    EXPECT_EQ(Snapshot(), after[static_cast<std::size_t>(i)]);
  }
  EXPECT_FALSE(surface->CanRedo());
  EXPECT_FALSE(surface->Redo());
  EXPECT_EQ(Snapshot(), after[3]);
}

TEST_F(PaintSurfaceTest, NewStrokeAfterUndoEndsTheRedoSide) {
  surface->LimitToDisc({0.5f, 0.5f}, 0.4f);
  Stroke({{150, 250}, {350, 250}});
  Stroke({{250, 150}, {250, 350}});
  const Pixels one = [&] {
    surface->Undo();
    return Snapshot();
  }();
  ASSERT_TRUE(surface->CanRedo());

  // A press that paints nothing (outside the disc) is no stroke: redo is still there.
  Stroke({{4, 4}, {30, 10}});
  EXPECT_TRUE(surface->CanRedo());
  EXPECT_EQ(surface->history().undoCount(), 1u);

  Brush(kJam, 30);
  Stroke({{200, 300}, {300, 200}});
  EXPECT_FALSE(surface->CanRedo());
  EXPECT_FALSE(surface->Redo());
  EXPECT_EQ(surface->history().undoCount(), 2u);
  EXPECT_TRUE(surface->Undo());
  EXPECT_EQ(Snapshot(), one);
}

TEST_F(PaintSurfaceTest, StrokeStillUnderTheFingerCanBeUndone) {
  surface->BeginStroke({100, 100});
  surface->ContinueStroke({300, 100});
  EXPECT_TRUE(surface->CanUndo());
  EXPECT_TRUE(surface->Undo());  // ends the stroke, then takes it back
  EXPECT_FALSE(surface->painting());
  EXPECT_EQ(Snapshot(), Pixels(512 * 512));
  surface->ContinueStroke({400, 100});  // the finger moves on: the stroke is over
  EXPECT_EQ(Snapshot(), Pixels(512 * 512));
  EXPECT_TRUE(surface->Redo());
  EXPECT_EQ(At(200, 100), kTomato);
}

TEST_F(PaintSurfaceTest, FortyStrokesKeepThirtyUndoableInBoundedMemory) {
  surface->LimitToDisc({0.5f, 0.5f}, 0.45f);
  const std::size_t canvasBytes = 512 * 512 * sizeof(Rgba8);

  // Finger-sized strokes store only the tiles they crossed: all forty stay.
  Brush(kTomato, 48);
  for (int i = 0; i < 40; ++i) {
    const float y = 60 + 10.0f * static_cast<float>(i);
    Stroke({{40, y}, {470, y + 5}});
  }
  EXPECT_EQ(surface->history().undoCount(), 40u);
  EXPECT_LT(surface->history().bytes(), 40 * canvasBytes / 4);

  // The heaviest strokes there are, each over the whole disc: the oldest go, at least
  // thirty stay, within the byte budget, and undoing them all restores exact pixels.
  surface->ClearCanvas();
  std::vector<Pixels> after{Snapshot()};
  const Rgba8 colours[] = {kTomato, kPesto, kJam};
  Brush(kTomato, 700);
  for (int i = 0; i < 40; ++i) {
    controller->brush().SetColor(colours[i % 3]);
    Stroke({{256, 256}});
    after.push_back(Snapshot());
  }
  const std::size_t kept = surface->history().undoCount();
  EXPECT_GE(kept, 30u);
  EXPECT_LE(surface->history().bytes(), surface->history().limits().maxBytes);
  for (std::size_t i = 0; i < kept; ++i) ASSERT_TRUE(surface->Undo());
  EXPECT_FALSE(surface->CanUndo());
  EXPECT_EQ(Snapshot(), after[40 - kept]);
  EXPECT_EQ(surface->history().redoCount(), kept);
}

TEST_F(PaintSurfaceTest, HistoryLimitsDropTheOldestStrokes) {
  // Five strokes of eight tiles each (one tile is 32 x 32 pixels of 4 bytes).
  constexpr std::size_t kTileBytes = 32 * 32 * 4;
  struct Case {
    const char* name;
    engine::PaintHistory::Limits limits;
    std::size_t kept;
  };
  const Case cases[] = {
      {"by count", {.maxStrokes = 3}, 3},
      {"by bytes", {.maxStrokes = 50, .maxBytes = 20 * kTileBytes}, 2},
      {"newest stays even when too large", {.maxStrokes = 50, .maxBytes = kTileBytes}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    surface->Resize(256, 128, c.limits);
    ASSERT_EQ(surface->canvas().width(), 256);
    std::vector<Pixels> after{Snapshot()};
    for (int i = 0; i < 5; ++i) {
      const float x = 20 + 40.0f * static_cast<float>(i);
      Stroke({{x, 10}, {x, 120}});
      after.push_back(Snapshot());
    }
    EXPECT_EQ(surface->history().undoCount(), c.kept);
    EXPECT_LE(surface->history().bytes(), std::max(c.limits.maxBytes, 9 * kTileBytes));
    while (surface->Undo()) {
    }
    EXPECT_EQ(Snapshot(), after[5 - c.kept]);
  }
}

}  // namespace
