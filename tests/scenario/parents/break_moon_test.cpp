// The break screen's moon keeps clear of its title on every device shape and in every
// language: no moon-coloured pixel in the title's box (nor a little around it).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/prefs.hpp"
#include "game/parents/play_limit.hpp"
#include "tests/scenario/parents/parents_fixture.hpp"
#include "tests/support/env/test_paths.hpp"
#include "tests/support/screenshots.hpp"

namespace {

namespace fs = std::filesystem;

// The moon's fill in the night sky picture.
constexpr testing_support::Rgb kMoon{0xff, 0xf1, 0xa8};
// Added on all four sides of the title's box, in the same units as its screen rectangle.
constexpr float kMargin = 8;

// The names double as test name suffixes, so gtest needs each to be unique and made only of
// letters, digits and underscores.
std::vector<std::string> Profiles() {
  std::vector<std::string> names{"desktop"};
  for (std::string& device : testing_support::DeviceProfileNames())
    names.push_back(std::move(device));
  return names;
}

class BreakMoonTest : public testing_support::ParentsTest,
                      public ::testing::WithParamInterface<std::string> {
 protected:
  BreakMoonTest() {
    // "desktop" is no device profile name here: it runs without the --device option.
    if (GetParam() != "desktop") options.extra = {"--device", GetParam()};
  }
};

TEST_P(BreakMoonTest, TheMoonStaysClearOfTheTitle) {
  for (const LanguageId language :
       {LanguageId::Korean, LanguageId::English, LanguageId::Portuguese, LanguageId::Spanish}) {
    const std::string code = Lumora::Util::LumoLanguageManager::GetLanguageCode(language);
    SCOPED_TRACE(code);
    Lumora::Util::LumoLanguageManager::SetContentsLanguage(language);
    PlayLimit::SetLimitMinutes(15);
    engine::Prefs::SetString(PlayLimit::kDayKey, PlayLimit::Today());
    // 16 * 60 = 960 seconds played today against a limit of 15 * 60 = 900, so the limit is already
    // passed when the main scene loads.
    engine::Prefs::SetFloat(PlayLimit::kPlayedKey, 16 * 60);
    Restart();
    LoadScene("MainScene");
    Step(20);
    ASSERT_NE(BreakCanvas::Existing(), nullptr);
    const auto shot = testing_support::Shoot("Break-moon-" + GetParam() + "-" + code);
    const auto title = engine::ScreenRectOf(*Find("break_title"));
    ASSERT_TRUE(title);
    std::size_t moon = 0, sky = 0;
    for (float y = title->y - kMargin; y < title->y + title->height + kMargin; y += 2)
      for (float x = title->x - kMargin; x < title->x + title->width + kMargin; x += 2) {
        // Points off the screen are not counted, so sky holds only the points really looked at.
        if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height()) continue;
        ++sky;
        // The title's y grows upwards and the picture's downwards: in a picture 720 high, y = 700
        // is read at 20.
        if (shot.At(x, static_cast<float>(shot.height()) - y).Near(kMoon, 24)) ++moon;
      }
    // Without this, a title off the screen would give no samples and the moon check below would
    // pass on nothing.
    EXPECT_GT(sky, 100u) << "the title's box is on the screen";
    EXPECT_EQ(moon, 0u) << "the moon reaches into the title";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryShape, BreakMoonTest, ::testing::ValuesIn(Profiles()),
                         [](const auto& named) { return named.param; });

}  // namespace
