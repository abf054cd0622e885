// The agreement popup made from its template: its texts in the content language, and what
// a template without one of its named parts does.
#include "game/launch/policy_popup.hpp"

#include "content/scenes.hpp"
#include "content/ui_builders.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/resources/prefabs.hpp"
#include "engine/ui/graphic.hpp"
#include "game/services/platform/language.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using Lumora::Util::LumoLanguageManager;

// The scene holds only a camera, so the objects found under PolicyCanvas come from the popup. It
// must be registered before LoadScene asks for it by name.
class PolicyPopupTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::SceneManager::Register("PolicyPopupTestScene", [] {
      content::MakeCamera({0.48f, 0.87f, 1, 1});
    });
    LoadScene("PolicyPopupTestScene");
  }
  // The path is relative to root under the canvas. A missing object, or one without a Text, gives
  // a placeholder that holds the path, so a failed comparison tells which part is absent.
  std::string TextAt(const std::string& path) {
    engine::GameObject* o = Find("root/" + path, "PolicyCanvas");
    engine::Text* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "(no text at " + path + ")";
  }
};

TEST_F(PolicyPopupTest, ShowsItsTextsInTheContentLanguage) {
  struct Case {
    LanguageId language;
    const char* title;
    const char* ok;
    const char* privacy;
    const char* readMore;
  };
  const Case cases[] = {
      {LanguageId::Korean, "이용약관 및 개인정보 처리방침", "확인",
       "개인정보 처리방침에 동의합니다.", "자세히 보기"},
      {LanguageId::English, "Terms and Privacy", "Confirm", "I agree to the Privacy Policy.",
       "Read more"},
      {LanguageId::Portuguese, "Termos e Privacidade", "Confirmar",
       "Concordo com a Política de Privacidade.", "Ler mais"},
      {LanguageId::Spanish, "Condiciones y privacidad", "Confirmar",
       "Acepto la Política de privacidad.", "Leer más"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // The language is set before Open, because the popup is expected to show the content language
    // in force when it is made.
    LumoLanguageManager::SetContentsLanguage(c.language);
    engine::Ref<PolicyPopup> popup(PolicyPopup::Open([](bool) {}));
    ASSERT_TRUE(popup);
    EXPECT_EQ(PolicyPopup::Instacne().get(), popup.get());
    EXPECT_EQ(popup->gameObject().name(), "PolicyCanvas");
    EXPECT_EQ(TextAt("txt_title"), c.title);
    EXPECT_EQ(TextAt("ok_btn/txt_ok"), c.ok);
    EXPECT_EQ(TextAt("checklist/privacy/message"), c.privacy);
    for (const char* row : {"privacy", "terms", "terms_app"})
      EXPECT_EQ(TextAt(std::string("checklist/") + row + "/link_btn/txt"), c.readMore) << row;
    // The two terms rows differ in their message, so this catches one text being put in both rows
    // without spelling either out for each language.
    EXPECT_NE(TextAt("checklist/terms/message"), TextAt("checklist/terms_app/message"));
    // The popup is destroyed and a frame is run before the next language, so that the following
    // pass looks up its own PolicyCanvas and not the old one.
    engine::World::Require().Destroy(&popup->gameObject());
    Step();
  }
  // The start-up services' posts to a content server that is not running are not ours.
  for (const auto& line : ProblemsLogged())
    if (!line.text.starts_with("HTTP ")) ADD_FAILURE() << line.text;
}

TEST_F(PolicyPopupTest, ATemplateWithoutItsRowsSaysWhatIsMissingAndCannotBeConfirmed) {
  // A template with the card and the confirm button, but no check list.
  engine::Prefabs::Register(PolicyPopup::kTemplate, [](engine::GameObject& popup) {
    popup.AddComponent<PolicyPopup>();
    engine::GameObject* root = engine::GameObject::Create("root", &popup);
    content::AddText(engine::GameObject::Create("txt_title", root), "", 40, {0, 0, 0, 1});
    engine::GameObject* ok = engine::GameObject::Create("ok_btn", root);
    ok->AddComponent<engine::Button>();
    content::AddText(engine::GameObject::Create("txt_ok", ok), "", 40, {0, 0, 0, 1});
  });
  bool called = false;
  PolicyPopup* popup = PolicyPopup::Open([&](bool) { called = true; });
  ASSERT_NE(popup, nullptr);
  Step();
  ASSERT_NE(popup->confirmButton.get(), nullptr);
  // The button itself is present in this template, so it is the missing rows that keep it from
  // being interactable.
  EXPECT_FALSE(popup->confirmButton->interactable());
  std::vector<std::string> missing;
  for (const auto& line : ProblemsLogged(engine::LogLevel::Error))
    for (const char* row : {"privacy", "terms", "terms_app"})
      if (line.text.find(std::string("checklist/") + row + "/check_btn") != std::string::npos)
        missing.push_back(row);
  // The names are collected in log order, one for each matching line, so equality asks for exactly
  // one error per row, in the order privacy, terms, terms_app. A row reported twice would give
  // four entries and fail.
  EXPECT_EQ(missing, (std::vector<std::string>{"privacy", "terms", "terms_app"}));
  EXPECT_FALSE(called);
}

}  // namespace
