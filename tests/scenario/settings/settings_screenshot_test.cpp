// Headless screenshots of the settings popup, its open language list and the parental gate,
// in Korean and in English, kept in <build>/screenshots/ for people to look at. Each shot
// must differ from the menu below it where the popup is drawn.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/frame_renderer.hpp"
#include "engine/ui/screen_rect.hpp"
#include "tests/scenario/settings/settings_fixture.hpp"
#include "tests/support/screenshots.hpp"

namespace {

using testing_support::Picture;
using testing_support::Shoot;

class SettingsScreenshotTest : public testing_support::SettingsTest,
                               public ::testing::WithParamInterface<LanguageId> {
 protected:
  static std::string Code(LanguageId language) {
    return Lumora::Util::LumoLanguageManager::GetLanguageCode(language);
  }
  // How many pixels of the object's screen rectangle differ between two shots.
  std::size_t ChangedInside(const Picture& a, const Picture& b, const std::string& name) {
    engine::GameObject* object = Find(name);
    EXPECT_NE(object, nullptr) << name;
    const auto rect = object ? engine::ScreenRectOf(*object) : std::nullopt;
    EXPECT_TRUE(rect) << name;
    if (!rect) return 0;
    std::size_t changed = 0;
    for (float top = rect->y; top < rect->y + rect->height; top += 4)
      for (float x = rect->x; x < rect->x + rect->width; x += 4) {
        const float y = static_cast<float>(a.height()) - top;  // Picture counts rows upwards
        if (!a.At(x, y).Near(b.At(x, y), 8)) ++changed;
      }
    return changed;
  }
};

TEST_P(SettingsScreenshotTest, PopupListAndGate) {
  const std::string code = Code(GetParam());
  Lumora::Util::LumoLanguageManager::SetContentsLanguage(GetParam());
  LoadScene("MainScene");
  StepSeconds(0.5);
  const Picture menu = Shoot("Settings-" + code + "-0-menu");

  TapObject("infoBtn");
  StepSeconds(0.5);
  const Picture popup = Shoot("Settings-" + code + "-1-popup");
  EXPECT_GT(ChangedInside(menu, popup, "panel"), 1000u) << "the popup does not show";

  TapObject("language_dropdown");
  StepSeconds(0.2);
  const Picture list = Shoot("Settings-" + code + "-2-language-list");
  EXPECT_GT(ChangedInside(popup, list, "Dropdown List"), 500u) << "the list does not show";
  TapScreen(40, 680);  // outside the list: it closes
  StepSeconds(0.2);

  TapObject("btn_policy");
  StepSeconds(0.2);
  const Picture gate = Shoot("Settings-" + code + "-3-gate");
  EXPECT_GT(ChangedInside(popup, gate, "gate_panel"), 1000u) << "the gate does not show";
  TapKeys({AnswerKeys().front()});
  StepSeconds(0.2);
  Shoot("Settings-" + code + "-4-gate-typing");
  EXPECT_TRUE(Problems().empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, SettingsScreenshotTest,
                         ::testing::Values(LanguageId::Korean, LanguageId::English,
                                           LanguageId::Spanish),
                         [](const auto& param) {
                           return std::string(engine::SystemLanguageName(param.param));
                         });

}  // namespace
