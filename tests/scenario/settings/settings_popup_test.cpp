// The settings popup over the main menu and its language menu, driven by taps: the texts
// in the content language, closing and stacking, the list with its arrow, and a change of
// the content language that is stored, reported and heard in Maru's next line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/ui/screen_rect.hpp"
#include "game/services/platform/term_text.hpp"
#include "game/settings/dropdown_contents_language.hpp"
#include "game/settings/option_dropdown.hpp"
#include "tests/scenario/settings/settings_fixture.hpp"

namespace {

using Lumora::Util::LumoAnalyticsManager;
using Lumora::Util::LumoLanguageManager;

class SettingsPopupTest : public testing_support::SettingsTest {
 protected:
  engine::GameObject* List() { return Find("language_dropdown/Dropdown List"); }
  // The arrow's turn about its x axis, in degrees (0 when it points down as drawn).
  float ArrowTurn() {
    const engine::Quat q = Find("language_dropdown/Arrow")->transform().localRotation();
    EXPECT_NEAR(q.y, 0, 1e-6);
    EXPECT_NEAR(q.z, 0, 1e-6);
    return 2 * std::atan2(q.x, q.w) * engine::kRad2Deg;
  }
  std::vector<std::string> ItemTexts() {
    std::vector<std::string> out;
    engine::GameObject* content = List()->FindPath("Viewport/Content");
    for (std::size_t i = 1; i < content->childCount(); ++i)
      out.push_back(
          content->GetChild(i)->FindChild("Item Label")->GetComponent<engine::Text>()->text);
    return out;
  }
  std::vector<std::string> ItemStates() {
    std::vector<std::string> out;
    for (auto* item : Find("language_dropdown")->GetComponent<DropdownContentsLanguage>()->items())
      out.push_back(item->GetComponent<engine::Animator>()->currentState());
    return out;
  }
};

TEST_F(SettingsPopupTest, EveryTextIsTheTranslationOfItsTermInTheContentLanguage) {
  struct Case {
    LanguageId language;
    const char* code;
    const char* caption;
  };
  for (const Case c :
       {Case{LanguageId::Korean, "ko", "한국어"}, Case{LanguageId::English, "en", "English"},
        Case{LanguageId::Spanish, "es", "Español"}}) {
    SCOPED_TRACE(c.code);
    OpenPopupIn(c.language);
    const auto& table = TermText::table();
    const std::pair<const char*, const char*> texts[] = {
        {"popup_title", "setting_popup"},
        {"group_label/label_language", "desc_content_language"},
        {"btn_policy/txt_policy", "policy"},
        {"btn_license/txt_license", "open_source_license"},
        {"btn_terms/txt_terms", "terms_service"},
    };
    for (const auto& [object, term] : texts) {
      const auto expected = table.Find(term, c.code);
      ASSERT_TRUE(expected) << term << " has no " << c.code << " text";
      EXPECT_EQ(TextOf(object), *expected) << object;
    }
    EXPECT_EQ(TextOf("language_dropdown/Label"), c.caption);
  }
  EXPECT_TRUE(Problems().empty());
}

TEST_F(SettingsPopupTest, ASecondPopupOpensOnTopAndTheCloseButtonRemovesOnlyIt) {
  OpenPopupIn(LanguageId::English);
  SettingsPopup* first = Popup();
  // The popup covers the menu; the button below is reached as the menu would be.
  first->gameObject().SetActive(false);
  TapObject("infoBtn");
  Step();
  first->gameObject().SetActive(true);
  ASSERT_EQ(game().world().FindComponents<SettingsPopup>().size(), 2u);

  const auto close = engine::ScreenRectOf(*Find("btn_close"));
  ASSERT_TRUE(close);
  TapScreen(close->Center().x, close->Center().y);
  Step();
  const auto left = game().world().FindComponents<SettingsPopup>();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0], first);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainScene");
  EXPECT_TRUE(Problems().empty());
}

TEST_F(SettingsPopupTest, TheListOpensWithFiveOptionsAndTheArrowTurnedAndClosesWhenTouchedOutside) {
  OpenPopupIn(LanguageId::Portuguese);
  EXPECT_EQ(List(), nullptr);
  EXPECT_NEAR(ArrowTurn(), 0, 1e-3);

  TapObject("language_dropdown");
  Step();
  ASSERT_NE(List(), nullptr);
  EXPECT_NEAR(ArrowTurn(), 179.36f, 0.05f);
  EXPECT_EQ(ItemTexts(),
            (std::vector<std::string>{"한국어", "English", "Português", "Español", ""}));
  EXPECT_EQ(ItemStates(), (std::vector<std::string>{"Normal", "Normal", "Highlighted", "Normal"}));

  TapScreen(30, 700);  // far from the list, on the popup's dim backdrop
  Step();
  EXPECT_EQ(List(), nullptr);
  EXPECT_NEAR(ArrowTurn(), 0, 1e-3);
  EXPECT_EQ(LumoLanguageManager::ContentsLanguage(), LanguageId::Portuguese);
  EXPECT_TRUE(LumoAnalyticsManager::RecordedEvents().empty());

  // A second open after a close builds the list afresh.
  TapObject("language_dropdown");
  Step();
  ASSERT_NE(List(), nullptr);
  TapObject("language_dropdown");  // the dropdown itself closes it too
  Step();
  EXPECT_EQ(List(), nullptr);

  // Leaving the menu with the list open takes the list, the arrow and the popup along.
  TapObject("language_dropdown");
  Step();
  LoadScene("PizzaScene");
  Step(2);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_TRUE(Problems().empty());
}

// The dropdown's picture tells the list's state: the open look while it is open, and the
// closed look again however it closes, a language chosen or not.
TEST_F(SettingsPopupTest, ThePictureShowsWhetherTheListIsOpenHoweverItCloses) {
  struct Case {
    const char* way;
    const char* tap;  // the object tapped to close the list; none: a touch outside
    const char* under;
  };
  const Case cases[] = {
      {"a touch outside", nullptr, ""},
      {"the dropdown again", "language_dropdown", ""},
      {"the same language", "Item 2: Português", "Dropdown List"},
      {"another language", "Item 1: English", "Dropdown List"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    OpenPopupIn(LanguageId::Portuguese);
    auto* dropdown = Find("language_dropdown")->GetComponent<DropdownContentsLanguage>();
    auto* picture = Find("language_dropdown")->GetComponent<engine::Image>();
    ASSERT_TRUE(dropdown->onImage && dropdown->offImage);
    ASSERT_NE(dropdown->onImage, dropdown->offImage);
    EXPECT_EQ(picture->sprite, dropdown->offImage);
    TapObject("language_dropdown");
    Step();
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(picture->sprite, dropdown->onImage);
    if (c.tap)
      TapObject(c.tap, c.under);
    else
      TapScreen(30, 700);  // far from the list, on the popup's dim backdrop
    Step();
    EXPECT_EQ(List(), nullptr);
    EXPECT_EQ(picture->sprite, dropdown->offImage);
  }
  EXPECT_TRUE(Problems().empty());
}

TEST_F(SettingsPopupTest, AStoredLanguageOutsideTheListShowsAndHighlightsNothing) {
  OpenPopupIn(LanguageId::English);
  engine::Prefs::SetInt("contentsLanguage", static_cast<int>(LanguageId::Japanese));
  LumoLanguageManager::contentslLanguage().reset();  // as a new run that read the value
  LoadScene("MainScene");
  Step();
  TapObject("infoBtn");
  Step();
  EXPECT_EQ(TextOf("language_dropdown/Label"), "");
  EXPECT_TRUE(Logged("nSelectValue : -1"));
  TapObject("language_dropdown");
  Step();
  EXPECT_EQ(ItemStates(), (std::vector<std::string>{"Normal", "Normal", "Normal", "Normal"}));
  EXPECT_TRUE(Problems().empty());
}

TEST_F(SettingsPopupTest, ChoosingAnOptionStoresTheLanguageReportsItAndMaruSpeaksIt) {
  struct Case {
    const char* item;
    LanguageId expected;
    const char* code;
    const char* voice;
    const char* caption;
  };
  for (const Case c :
       {Case{"Item 3: Español", LanguageId::Spanish, "es", "Sounds/main/res-es/delicious",
             "Español"},
        Case{"Item 1: English", LanguageId::English, "en", "Sounds/main/res-en/delicious",
             "English"},
        // The empty option changes nothing, not even the label, but is still reported.
        Case{"Item 4: ", LanguageId::Korean, "ko", "Sounds/main/res-ko/delicious", "한국어"}}) {
    SCOPED_TRACE(c.item);
    LumoAnalyticsManager::ClearRecordedEvents();
    OpenPopupIn(LanguageId::Korean);
    TapObject("language_dropdown");
    Step();
    TapObject(c.item, "Dropdown List");
    Step();
    EXPECT_EQ(List(), nullptr);
    EXPECT_NEAR(ArrowTurn(), 0, 1e-3);
    EXPECT_EQ(LumoLanguageManager::ContentsLanguage(), c.expected);
    EXPECT_EQ(engine::Prefs::GetInt("contentsLanguage", -1), static_cast<int>(c.expected));
    // The popup's own texts follow at once, without reopening it.
    EXPECT_EQ(TextOf("popup_title"), *TermText::table().Find("setting_popup", c.code));
    EXPECT_EQ(TextOf("btn_terms/txt_terms"), *TermText::table().Find("terms_service", c.code));
    EXPECT_EQ(TextOf("language_dropdown/Label"), c.caption);

    const auto& events = LumoAnalyticsManager::RecordedEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key, "language_tap");
    ASSERT_TRUE(events[0].parameters.has_value());
    ASSERT_EQ(events[0].parameters->size(), 1u);
    const auto* type = events[0].Find("type");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->text(), c.code);

    // Maru's next line, with the popup closed, is in the new language.
    TapObject("btn_close");
    Step();
    const std::size_t before = ClipCount();
    TapObject("characterBtn");
    Step();
    const auto clips = ClipsSince(before);
    EXPECT_NE(std::find(clips.begin(), clips.end(), c.voice), clips.end()) << c.voice;
    StepSeconds(3);  // the line ends
  }
  EXPECT_TRUE(Problems().empty());
}

TEST_F(SettingsPopupTest, TheChosenLanguageIsTheOneTheNextRunStartsIn) {
  OpenPopupIn(LanguageId::Korean);
  TapObject("language_dropdown");
  Step();
  TapObject("Item 2: Português", "Dropdown List");
  Step();
  Restart();
  EXPECT_EQ(LumoLanguageManager::ContentsLanguage(), LanguageId::Portuguese);
  LoadScene("MainScene");
  Step();
  TapObject("infoBtn");
  Step();
  EXPECT_EQ(TextOf("language_dropdown/Label"), "Português");
}

}  // namespace
