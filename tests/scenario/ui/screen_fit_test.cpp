// The main menu on the shapes of real devices: the settings button clears a navigation
// bar or camera cut-out, a tablet sees the whole row of buttons over a backdrop that is
// cropped, never stretched; and a background placed in two scenes exists once.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text_metrics.hpp"
#include "game/ui/background.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

struct MenuShape {
  const char* device;  // "" for the desktop
  float settingsX;     // the settings button's anchored x (-90 without a shift)
  float canvasWidth;   // canvas units across the screen
};

class MenuShapeTest : public testing_support::GameTest,
                      public ::testing::WithParamInterface<MenuShape> {
 protected:
  MenuShapeTest() {
    if (*GetParam().device) options.extra = {"--device", GetParam().device};
  }
};

TEST_P(MenuShapeTest, EdgeButtonsClearTheCoveredEdgeAndTheWholeRowShows) {
  LoadScene("MainScene");
  Step();
  const auto* info = Find("infoBtn")->GetComponent<engine::RectTransform>();
  EXPECT_FLOAT_EQ(info->anchoredPosition().x, GetParam().settingsX);
  EXPECT_FLOAT_EQ(info->anchoredPosition().y, -90) << "only the x position moves";

  const auto* canvas = Find("Canvas")->GetComponent<engine::RectTransform>();
  const engine::Rect area = canvas->rect();
  EXPECT_NEAR(area.width, GetParam().canvasWidth, 0.5f);
  // Both big buttons lie wholly inside the canvas.
  for (const char* button : {"pizzaBtn", "runBtn"}) {
    const auto* rect = Find(button)->GetComponent<engine::RectTransform>();
    EXPECT_LE(std::abs(rect->anchoredPosition().x) + rect->sizeDelta.x / 2, area.width / 2)
        << button;
  }
  // The backdrop covers the canvas with the picture's own proportions.
  const auto* bg = Find("bg")->GetComponent<engine::RectTransform>();
  const engine::Rect drawn = bg->rect();
  EXPECT_GE(drawn.width + 0.5f, area.width);
  EXPECT_GE(drawn.height + 0.5f, area.height);
  EXPECT_NEAR(drawn.width / drawn.height, 1560.0f / 720.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, MenuShapeTest,
    ::testing::Values(MenuShape{"", -90, 1560},
                      // navigation bar 126 (shift 63) beats the cut-out's 110 / 4
                      MenuShape{"ko_phone", -153, 2340 * 720 / 1080.0f},
                      MenuShape{"en_phone", -121, 2400 * 720 / 1080.0f},
                      // 16:10 and 4:3 tablets scale by width; a hidden bar moves nothing
                      MenuShape{"ko_tablet", -90, 1560}, MenuShape{"ko_tablet_4x3", -138, 1560}),
    [](const auto& shape) {
      return *shape.param.device ? std::string(shape.param.device) : "desktop";
    });

class BackgroundTest : public testing_support::GameTest {};

TEST_F(BackgroundTest, TheFirstStaysAcrossScenesAndALaterOneRemovesItself) {
  LoadScene(testing_support::kEmptyScene);
  engine::GameObject* first = engine::GameObject::Create("sky");
  first->AddComponent<Background>();
  Step();
  engine::Ref<engine::GameObject> kept = first;
  LoadScene(testing_support::kEmptyScene);
  Step();
  ASSERT_NE(kept.get(), nullptr) << "the first background survives the scene load";
  engine::Ref<engine::GameObject> second = engine::GameObject::Create("sky");
  second->AddComponent<Background>();
  Step(2);
  EXPECT_EQ(second.get(), nullptr);
  EXPECT_NE(kept.get(), nullptr);
  EXPECT_EQ(Background::instance().get(), kept->GetComponent<Background>());
}

class DocumentLinkTest : public testing_support::GameTest {};

TEST_F(DocumentLinkTest, EachDocumentNameInTheSettingsIsUnderlinedAcrossItsWidth) {
  LoadScene("MainScene");
  Step();
  TapObject("infoBtn");
  Step(2);
  for (const char* link : {"txt_policy", "txt_license", "txt_terms"}) {
    const auto* text = Find(link)->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr) << link;
    ASSERT_FALSE(text->text.empty()) << link;
    const auto* underline = Find("underline", link)->GetComponent<engine::Text>();
    ASSERT_NE(underline, nullptr) << link;
    const float wanted = engine::TextMetrics::PreferredWidth(*text);
    const float drawn = engine::TextMetrics::PreferredWidth(*underline);
    EXPECT_EQ(underline->text.find_first_not_of('_'), std::string::npos) << link;
    EXPECT_NEAR(drawn, wanted, engine::TextMetrics::PreferredWidth("_", text->fontSize, true))
        << link << ": " << text->text;
    const float box = Find(link)->GetComponent<engine::RectTransform>()->rect().width;
    EXPECT_LE(wanted, box) << link << " stays on one line";
  }
}

}  // namespace
