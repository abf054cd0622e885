// When the window draws: the first frame, every frame that shows something different (a
// move, a fade, a text, a picture swapped, pixels repainted), and after the window lost its
// picture; never for a frame that shows what is already on screen.
#include "engine/drawing/redraw_decision.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using engine::DrawList;
using engine::DrawQuad;
using engine::DrawText;

// The version is set by the test, while the pixel bytes stay the same. A repaint is thus reported
// by the version alone, without comparing pixels.
class CountingPixels : public engine::PixelSource {
 public:
  [[nodiscard]] const std::uint8_t* PixelData() const override { return pixel; }
  [[nodiscard]] int PixelWidth() const override { return 1; }
  [[nodiscard]] int PixelHeight() const override { return 1; }
  [[nodiscard]] std::uint64_t PixelVersion() const override { return version; }
  std::uint8_t pixel[4] = {};
  std::uint64_t version = 1;
};

// A frame with one command of each sort: a sprite quad, a pixel quad and a text. The list holds
// plain pointers to the sprites and to paint, so this object must outlive its list, and a copied
// Screen would still point at the paint of the first.
struct Screen {
  std::shared_ptr<engine::Sprite> wall = std::make_shared<engine::Sprite>();
  std::shared_ptr<engine::Sprite> door = std::make_shared<engine::Sprite>();
  CountingPixels paint;
  DrawList list;

  Screen() {
    wall->file = "wall.png";
    door->file = "door.png";
    DrawQuad picture;
    picture.sprite = wall.get();
    picture.corners = {engine::Vec2{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    list.commands.emplace_back(picture);
    DrawQuad layer;
    layer.pixels = &paint;
    list.commands.emplace_back(layer);
    DrawText label;
    label.text = "Play";
    label.pixelSize = 40;
    list.commands.emplace_back(label);
  }
  // The accessors rely on the order in which the constructor adds the commands. label() is no
  // longer valid once the last command has been popped.
  DrawQuad& picture() { return std::get<DrawQuad>(list.commands[0]); }
  DrawText& label() { return std::get<DrawText>(list.commands[2]); }
};

TEST(RedrawDecision, AStillScreenIsDrawnOnceAndEveryChangeDrawsAgain) {
  // Each entry alters a single thing, so a failure names the property that was not compared. The
  // file case keeps the same sprite pointer and changes only what it points at, which a comparison
  // of addresses would miss.
  const std::pair<std::string, std::function<void(Screen&)>> changes[] = {
      {"a picture moves", [](Screen& s) { s.picture().corners[2].x += 0.5f; }},
      {"a picture fades", [](Screen& s) { s.picture().color.a = 0.9f; }},
      {"a picture is swapped", [](Screen& s) { s.picture().sprite = s.door.get(); }},
      {"the same picture's memory holds another file", [](Screen& s) { s.wall->file = "x"; }},
      {"pixels are repainted", [](Screen& s) { ++s.paint.version; }},
      {"a text changes", [](Screen& s) { s.label().text = "Stop"; }},
      {"a text grows", [](Screen& s) { s.label().scale = 1.1f; }},
      {"the background changes", [](Screen& s) { s.list.background.g = 0.5f; }},
      {"something more is drawn", [](Screen& s) { s.list.commands.emplace_back(DrawQuad{}); }},
      {"something is no longer drawn", [](Screen& s) { s.list.commands.pop_back(); }},
  };
  for (const auto& [what, change] : changes) {
    // Both are made anew for each change, so no earlier change can cause a redraw.
    Screen screen;
    engine::RedrawDecision decision;
    EXPECT_TRUE(decision.ShouldRedraw(screen.list)) << "the first frame";
    EXPECT_FALSE(decision.ShouldRedraw(screen.list)) << "nothing changed";
    EXPECT_FALSE(decision.ShouldRedraw(DrawList(screen.list))) << "an equal list, rebuilt";
    change(screen);
    // ShouldRedraw also remembers the list it was given, so the order of these calls matters: the
    // first sees the change, and the second compares with the changed list.
    EXPECT_TRUE(decision.ShouldRedraw(screen.list)) << what;
    EXPECT_FALSE(decision.ShouldRedraw(screen.list)) << what << ", then held still";
  }
}

TEST(RedrawDecision, AWindowThatLostItsPictureDrawsTheSameFrameAgain) {
  Screen screen;
  engine::RedrawDecision decision;
  ASSERT_TRUE(decision.ShouldRedraw(screen.list));
  // The list is unchanged here, so the redraw comes from Invalidate alone. It holds for one frame,
  // after which the same list is still again.
  decision.Invalidate();
  EXPECT_TRUE(decision.ShouldRedraw(screen.list));
  EXPECT_FALSE(decision.ShouldRedraw(screen.list));
}

}  // namespace
