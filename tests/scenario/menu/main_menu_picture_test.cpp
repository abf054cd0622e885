// The main menu as the child sees it, drawn off-screen at 1560 x 720 in Korean and in
// English and kept in <build>/screenshots/ for people to look at: only the logo speaks the
// language, and every button the child taps is on screen and clear of the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/frame_renderer.hpp"
#include "engine/ui/screen_rect.hpp"
#include "game/services/platform/language.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/screenshots.hpp"

namespace {

using testing_support::Picture;

// Draws the main menu in a chosen language and checks it in two ways: pixel by pixel between two
// languages, and by the rectangles of its buttons. ShootMenu() leaves its menu loaded and RectOf()
// reads the scene as it stands, so rectangles have to be asked for after a shot and belong to the
// last one.
class MainMenuPictureTest : public testing_support::GameTest {
 protected:
  Picture ShootMenu(LanguageId language, const std::string& name) {
    // Set before the load, so that the menu is built in this language.
    Lumora::Util::LumoLanguageManager::SetContentsLanguage(language);
    LoadScene("MainScene");
    StepSeconds(1);
    return testing_support::Shoot(name);
  }
  engine::Rect RectOf(const std::string& name) {
    engine::GameObject* object = Find(name);
    // A missing object or place is a non-fatal failure and yields an empty rectangle, so the
    // remaining names are still checked.
    EXPECT_NE(object, nullptr) << name;
    const auto rect = object ? engine::ScreenRectOf(*object) : std::nullopt;
    EXPECT_TRUE(rect) << name << " has no place on screen";
    return rect.value_or(engine::Rect{});
  }
  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // The comparisons are strict, so rectangles that only share an edge, such as 0 to 100 and 100
    // to 200, don't overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
  }
};

TEST_F(MainMenuPictureTest, OnlyTheLogoChangesWithTheLanguage) {
  const Picture korean = ShootMenu(LanguageId::Korean, "MainScene-ko");
  const Picture english = ShootMenu(LanguageId::English, "MainScene-en");
  ASSERT_EQ(korean.width(), 1560);
  ASSERT_EQ(korean.height(), 720);

  // Taken from the English menu, the last one loaded; the Korean logo has to lie within the same
  // rectangle.
  const engine::Rect logo = RectOf("titleLogo");
  std::size_t inside = 0, outside = 0;
  for (int y = 0; y < korean.height(); ++y) {
    for (int x = 0; x < korean.width(); ++x) {
      const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
      if (korean.At(fx, fy).Near(english.At(fx, fy), 8)) continue;
      // Picture rows count from below: in a picture 720 high, row 700 is 20 from the top.
      const float top = static_cast<float>(korean.height()) - fy;  // rects count from the top
      // One pixel of margin on each side leaves room for edges that fall between pixels.
      const bool within = fx >= logo.x - 1 && fx <= logo.x + logo.width + 1 && top >= logo.y - 1 &&
                          top <= logo.y + logo.height + 1;
      ++(within ? inside : outside);
    }
  }
  // Two identical pictures would pass the check on `outside`, so this one makes sure that the
  // language changed something.
  EXPECT_GT(inside, 500u) << "the logo reads the same in both languages";
  EXPECT_EQ(outside, 0u);
}

TEST_F(MainMenuPictureTest, EveryButtonIsOnScreenAndClearOfTheOthers) {
  ShootMenu(LanguageId::Korean, "MainScene-ko-buttons");
  const std::vector<std::string> names = {"pizzaBtn",     "runBtn",  "sliceBtn",
                                          "characterBtn", "infoBtn", "titleLogo"};
  std::vector<engine::Rect> rects;
  for (const auto& name : names) {
    const engine::Rect r = RectOf(name);
    EXPECT_GE(r.x, 0) << name;
    EXPECT_GE(r.y, 0) << name;
    EXPECT_LE(r.x + r.width, 1560) << name;
    EXPECT_LE(r.y + r.height, 720) << name;
    // Big enough for a small finger.
    EXPECT_GE(std::min(r.width, r.height), 100) << name;
    // Added for every name, even after a failed check, so that rects[i] always belongs to names[i]
    // below.
    rects.push_back(r);
  }
  for (std::size_t i = 0; i < rects.size(); ++i)
    for (std::size_t j = i + 1; j < rects.size(); ++j)
      EXPECT_FALSE(Overlap(rects[i], rects[j])) << names[i] << " overlaps " << names[j];
}

}  // namespace
