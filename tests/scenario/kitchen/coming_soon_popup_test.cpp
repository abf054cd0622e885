// The coming-soon popup speaks and shows its pictures in the content language.
#include "engine/audio/audio_system.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/graphic.hpp"
#include "game/kitchen/tutorial_hints.hpp"
#include "game/services/platform/language.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using Lumora::Util::LumoLanguageManager;

// Builds the popup by hand in the menu scene, because the test needs just its two images and its
// component. MakePopup loads the scene, wires the parts and runs two frames, after which the
// pictures are set and the voice has started. The tests then read the sprite paths and the audio
// system's list of started clips.
class ComingSoonPopupTest : public testing_support::GameTest {
 protected:
  CommingSoonPopup* MakePopup() {
    LoadScene("MainScene");
    engine::GameObject* popup = engine::GameObject::Create("CommingSoonPopup");
    auto* title = engine::GameObject::Create("title", popup)->AddComponent<engine::Image>();
    auto* desc = engine::GameObject::Create("desc", popup)->AddComponent<engine::Image>();
    auto* component = popup->AddComponent<CommingSoonPopup>();
    // The images must be handed over before the frames run, since the popup gives them their
    // sprites during those steps.
    component->title = title;
    component->desc = desc;
    Step(2);
    return component;
  }
};

TEST_F(ComingSoonPopupTest, FollowsTheContentLanguage) {
  for (const auto& [language, code] :
       {std::pair{LanguageId::Korean, "ko"}, std::pair{LanguageId::Spanish, "es"}}) {
    // The language has to be set before the popup is made, because its pictures and voice are
    // picked while MakePopup steps.
    LumoLanguageManager::SetContentsLanguage(language);
    CommingSoonPopup* popup = MakePopup();
    ASSERT_NE(popup->title->sprite, nullptr);
    EXPECT_EQ(popup->title->sprite->path, std::string("images/popup/res-") + code + "/img_title");
    ASSERT_NE(popup->desc->sprite, nullptr);
    EXPECT_EQ(popup->desc->sprite->path,
              std::string("images/popup/res-") + code + "/img_speech bubble");
    // Calling back() on an empty list is undefined, so the test stops here if nothing has played.
    ASSERT_FALSE(game().audio().started().empty());
    EXPECT_EQ(game().audio().started().back().clip,
              std::string("Sounds/popup/res-") + code + "/01.comingsoon");
  }
}

TEST_F(ComingSoonPopupTest, CloseClicksAndRemovesThePopup) {
  CommingSoonPopup* popup = MakePopup();
  popup->btnClip = engine::Resources::Load<engine::AudioClip>("Sounds/common/btn_click");
  // The popup pointer must not be used once the object is gone; this reference turns false
  // instead.
  engine::Ref<engine::GameObject> object(&popup->gameObject());
  popup->CloseBtn();
  Step();
  EXPECT_FALSE(object);
  EXPECT_EQ(game().audio().started().back().clip, "Sounds/common/btn_click");
  EXPECT_TRUE(ProblemsLogged().empty());
}

}  // namespace
