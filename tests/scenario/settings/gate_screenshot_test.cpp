// Headless screenshots of the parental gate in Korean on a phone and on a 4:3 tablet,
// before and while its keys rest after a wrong answer, kept in <build>/screenshots/ for
// people to look at. Its lines must fit their boxes on both shapes.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/prefs.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen_rect.hpp"
#include "engine/ui/text_metrics.hpp"
#include "game/services/push/push_agree_dialog.hpp"
#include "tests/scenario/settings/settings_fixture.hpp"
#include "tests/support/screenshots.hpp"

namespace {

using testing_support::Picture;
using testing_support::Shoot;

class GateScreenshotTest : public testing_support::SettingsTest,
                           public ::testing::WithParamInterface<const char*> {
 protected:
  GateScreenshotTest() { options.extra = {"--device", GetParam()}; }
  void SetUp() override {
    SettingsTest::SetUp();
    // Answered before: the menu asks for no marketing consent over the popup.
    engine::Prefs::SetInt(Lumora::Util::PushAgreeDialog::PushAgreeKey, 0);
  }
  void ExpectFits(const char* name) {
    engine::GameObject* object = Find(name);
    ASSERT_NE(object, nullptr) << name;
    const auto* text = object->GetComponent<engine::Text>();
    const auto rect = engine::ScreenRectOf(*object);
    ASSERT_TRUE(rect) << name;
    EXPECT_GE(rect->x, 0) << name;
    EXPECT_LE(rect->x + rect->width, static_cast<float>(engine::Screen::width())) << name;
    EXPECT_LE(engine::TextMetrics::PreferredWidth(*text),
              object->GetComponent<engine::RectTransform>()->rect().width)
        << name << " \"" << text->text << "\"";
  }
};

TEST_P(GateScreenshotTest, AskingAndResting) {
  const std::string device = GetParam();
  OpenPopupIn(LanguageId::Korean);
  TapObject("btn_policy");
  Step();
  ASSERT_NE(Gate(), nullptr);
  for (const char* name : {"gate_title", "gate_instruction", "gate_question"}) ExpectFits(name);
  const Picture asking = Shoot("Gate-" + device + "-1-asking");

  auto keys = AnswerKeys();
  std::swap(keys[0], keys[1]);
  TapKeys(keys);
  StepSeconds(0.2);
  ExpectFits("gate_wait");
  ExpectFits("gate_question");
  const Picture resting = Shoot("Gate-" + device + "-2-resting");
  // The resting keys are fainter than the asking ones: a good part of a key changes.
  const auto rect = engine::ScreenRectOf(*Find("key_5", "gate_keypad"));
  ASSERT_TRUE(rect);
  std::size_t pixels = 0, changed = 0;
  for (float top = rect->y + 4; top < rect->y + rect->height - 4; top += 2)
    for (float x = rect->x + 4; x < rect->x + rect->width - 4; x += 2) {
      const float row = static_cast<float>(asking.height()) - top;
      ++pixels;
      if (!resting.At(x, row).Near(asking.At(x, row), 12)) ++changed;
    }
  EXPECT_GT(changed * 4, pixels) << changed << " of " << pixels << " pixels changed";
}

INSTANTIATE_TEST_SUITE_P(Shapes, GateScreenshotTest, ::testing::Values("ko_phone", "ko_tablet_4x3"),
                         [](const auto& param) { return std::string(param.param); });

}  // namespace
