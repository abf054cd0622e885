// Headless screenshots of the parents' corner, the break screen and a caption in Korean
// and Spanish, and of the corner's switches and its erase line on a Korean and a
// Portuguese phone, kept in <build>/screenshots/ for people to look at. Each must show its
// words where they belong: the picture differs from the screen below it there.
#include <gtest/gtest.h>

#include "engine/prefs/prefs.hpp"
#include "engine/ui/screen_rect.hpp"
#include "game/parents/play_limit.hpp"
#include "tests/scenario/parents/parents_fixture.hpp"
#include "tests/support/screenshots.hpp"

namespace {

using testing_support::Picture;
using testing_support::Shoot;

class ParentsScreenshotTest : public testing_support::ParentsTest,
                              public ::testing::WithParamInterface<LanguageId> {
 protected:
  // How many pixels inside the object's screen rectangle are far from the colour `bg`.
  std::size_t InkInside(const Picture& shot, const std::string& name) {
    engine::GameObject* object = Find(name);
    EXPECT_NE(object, nullptr) << name;
    // ASSERT cannot be used in a function that returns a value, so a missing object goes on as an
    // empty rectangle and gives 0, which fails the caller's check as well.
    const auto rect = object ? engine::ScreenRectOf(*object) : std::nullopt;
    EXPECT_TRUE(rect) << name;
    if (!rect) return 0;
    // The rectangle's y counts from the opposite edge to the picture's, hence the flip. The
    // background is the pixel 2 in from a corner of the rectangle, so the words must leave that
    // corner free.
    const auto bg = shot.At(rect->x + 2, static_cast<float>(shot.height()) - rect->y - 2);
    std::size_t ink = 0;
    // Every second pixel both ways is looked at: a 100 by 40 rectangle gives at most 50 * 20 =
    // 1000 samples, and the callers' 40 and 60 are counts of samples.
    for (float top = rect->y; top < rect->y + rect->height; top += 2)
      for (float x = rect->x; x < rect->x + rect->width; x += 2)
        if (!shot.At(x, static_cast<float>(shot.height()) - top).Near(bg, 40)) ++ink;
    return ink;
  }
};

TEST_P(ParentsScreenshotTest, CornerBreakAndCaption) {
  const std::string code = Lumora::Util::LumoLanguageManager::GetLanguageCode(GetParam());
  OpenCornerIn(GetParam());
  TapObject("limit30");
  TapObject("captionsToggle");
  TapSlider("musicSlider", 0.4f);
  StepSeconds(0.3);
  const Picture corner = Shoot("Parents-" + code + "-1-corner");
  for (const char* words : {"corner_title", "musicSlider_label", "limit_label", "captions_label",
                            "reminders_label", "deleteWhat"})
    EXPECT_GT(InkInside(corner, words), 40u) << words << " shows no words";

  TapObject("corner_close");
  TapObject("btn_close");
  Step();
  TapObject("characterBtn");
  Step(10);
  const Picture caption = Shoot("Parents-" + code + "-2-caption");
  EXPECT_GT(InkInside(caption, "caption"), 60u) << "the caption shows no words";

  PlayLimit::SetLimitMinutes(15);
  engine::Prefs::SetString(PlayLimit::kDayKey, PlayLimit::Today());
  engine::Prefs::SetFloat(PlayLimit::kPlayedKey, 16 * 60);
  // Past the limit, the break comes as the menu opens.
  Restart();
  LoadScene("MainScene");
  Step(20);
  ASSERT_NE(BreakCanvas::Existing(), nullptr);
  const Picture rest = Shoot("Parents-" + code + "-3-break");
  EXPECT_GT(InkInside(rest, "break_title"), 60u) << "the break shows no words";
  TapObject("breakGrownUpsBtn");
  Step();
  PassGate();
  Step();
  Shoot("Parents-" + code + "-4-break-choices");
}

INSTANTIATE_TEST_SUITE_P(Languages, ParentsScreenshotTest,
                         ::testing::Values(LanguageId::Korean, LanguageId::Spanish),
                         [](const auto& param) {
                           // Any language but Korean is named Spanish here, so a third value needs
                           // its own name: gtest refuses duplicate names in a suite.
                           return std::string(param.param == LanguageId::Korean ? "Korean"
                                                                                : "Spanish");
                         });

struct Phone {
  const char* profile;
  LanguageId language;
  bool asksConsent;
};

class CornerSwitchesScreenshotTest : public ParentsScreenshotTest {
 protected:
  CornerSwitchesScreenshotTest() { options.extra = {"--device", Param().profile}; }
  static const Phone& Param() {
    static const Phone phones[] = {{"ko_phone", LanguageId::Korean, true},
                                   {"pt_phone", LanguageId::Portuguese, false}};
    return phones[GetParam() == LanguageId::Korean ? 0 : 1];
  }
};

TEST_P(CornerSwitchesScreenshotTest, TheSwitchesAndTheEraseLineShowTheirWords) {
  OpenCornerIn(Param().language);
  TapObject("captionsToggle");  // on beside the reminders' own default, on
  StepSeconds(0.3);
  const std::string code = Lumora::Util::LumoLanguageManager::GetLanguageCode(Param().language);
  const Picture corner = Shoot("Parents-" + code + "-5-corner-switches");
  for (const char* words : {"reminders_label", "deleteWhat"})
    EXPECT_GT(InkInside(corner, words), 40u) << words << " shows no words";
  EXPECT_EQ(Find("marketing_label")->activeInHierarchy(), Param().asksConsent);
  if (Param().asksConsent) {
    EXPECT_GT(InkInside(corner, "marketing_label"), 40u);
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, CornerSwitchesScreenshotTest,
                         ::testing::Values(LanguageId::Korean, LanguageId::Portuguese),
                         [](const auto& param) {
                           return std::string(param.param == LanguageId::Korean ? "Korean"
                                                                                : "Portuguese");
                         });

}  // namespace
