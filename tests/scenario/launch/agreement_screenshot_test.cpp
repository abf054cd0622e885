// Headless screenshots of the terms agreement as a child and a parent see it on the first
// start, in Korean and in English, on a wide and on an upright screen, written to
// <build>/screenshots/ to be looked at. The card covers the middle of the screen, each
// box shows its tick only once it is checked.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/frame_renderer.hpp"
#include "engine/ui/screen_rect.hpp"
#include "game/services/platform/language.hpp"
#include "tests/scenario/launch/launch_fixture.hpp"
#include "tests/support/screenshots.hpp"

namespace launch_test {
namespace {

using testing_support::Picture;
using testing_support::Shoot;

struct Shot {
  const char* name;
  LanguageId language;
  int width;
  int height;
};

class AgreementScreenshotTest : public LaunchTest, public ::testing::WithParamInterface<Shot> {
 protected:
  AgreementScreenshotTest() {
    options.screenWidth = GetParam().width;
    options.screenHeight = GetParam().height;
  }

  // The colour at the centre of an object (Picture counts rows from the bottom).
  testing_support::Rgb CentreOf(const Picture& p, const std::string& path) {
    engine::GameObject* o = Find(path, "PolicyCanvas");
    EXPECT_NE(o, nullptr) << path;
    const auto rect = o ? engine::ScreenRectOf(*o) : std::nullopt;
    EXPECT_TRUE(rect) << path;
    if (!rect) return {};
    const engine::Vec2 c = rect->Center();
    return p.At(c.x, static_cast<float>(p.height()) - c.y);
  }
};

TEST_P(AgreementScreenshotTest, TheAgreementIsAFriendlyCardOverTheLightBlueBackground) {
  Lumora::Util::LumoLanguageManager::SetContentsLanguage(GetParam().language);
  Launch();
  ASSERT_TRUE(RunUntil([this] { return PopupShown(); }));
  StepSeconds(0.3);
  const std::string name = std::string("LaunchScene-agreement-") + GetParam().name;
  const Picture fresh = Shoot(name);
  ASSERT_EQ(fresh.width(), GetParam().width);
  ASSERT_EQ(fresh.height(), GetParam().height);
  // The corner shows the background the intro leaves; the card is something else.
  const testing_support::Rgb sky{122, 222, 255};
  EXPECT_TRUE(fresh.At(2, 2).Near(sky, 4));
  EXPECT_FALSE(CentreOf(fresh, "root/txt_title").Near(sky, 30));

  for (const char* row : {"privacy", "terms", "terms_app"}) TapBox(row);
  StepSeconds(0.3);
  const Picture checked = Shoot(name + "-checked");
  for (const char* row : {"privacy", "terms", "terms_app"}) {
    const std::string box = RowPath(row, "check_btn");
    EXPECT_FALSE(CentreOf(fresh, box).Near(CentreOf(checked, box), 30))
        << row << ": the tick does not show";
  }
  // The confirm button comes out of its fade once it can be pressed.
  EXPECT_FALSE(CentreOf(fresh, "root/ok_btn").Near(CentreOf(checked, "root/ok_btn"), 10));
  EXPECT_TRUE(LaunchProblems().empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, AgreementScreenshotTest,
                         ::testing::Values(Shot{"ko", LanguageId::Korean, 1560, 720},
                                           Shot{"en", LanguageId::English, 1560, 720},
                                           Shot{"es", LanguageId::Spanish, 1560, 720},
                                           Shot{"ko-upright", LanguageId::Korean, 720, 1560}),
                         [](const auto& shot) {
                           std::string n = shot.param.name;
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });

}  // namespace
}  // namespace launch_test
