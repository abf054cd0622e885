// Captions of the spoken lines: switched on in the corner, the words of the line Maru
// speaks show at the bottom in the content language while it plays and go when it ends;
// every spoken clip the game ships has its words in its language.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/prefs/prefs.hpp"
#include "engine/resources/resources.hpp"
#include "game/sound/caption_bar.hpp"
#include "game/sound/lumo_sound_manager.hpp"
#include "game/sound/sound_volumes.hpp"
#include "tests/scenario/parents/parents_fixture.hpp"

namespace {

using Lumora::Util::CaptionBar;

class CaptionsTest : public testing_support::ParentsTest {
 protected:
  bool CaptionShown() {
    engine::GameObject* caption = Find("caption");
    return caption && caption->activeInHierarchy();
  }
};

TEST_F(CaptionsTest, TheCaptionFollowsMarusVoiceInEachLanguage) {
  const struct {
    LanguageId language;
    const char* words;
  } cases[] = {
      {LanguageId::Korean, "와, 맛있어!"},
      {LanguageId::English, "Yum! Delicious!"},
      {LanguageId::Portuguese, "Que delícia!"},
      {LanguageId::Spanish, "¡Qué rico!"},
  };
  // Switched on through the corner's check box, as a parent does.
  OpenCornerIn(LanguageId::English);
  TapObject("captionsToggle");
  Step();
  ASSERT_TRUE(CaptionBar::Enabled());
  EXPECT_EQ(engine::Prefs::GetInt("captions"), 1);

  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    Lumora::Util::LumoLanguageManager::SetContentsLanguage(c.language);
    LoadScene("MainScene");
    Step();
    EXPECT_FALSE(CaptionShown());
    TapObject("characterBtn");
    Step();
    ASSERT_TRUE(CaptionShown()) << "Maru speaks without a caption";
    EXPECT_EQ(Find("caption")->GetComponent<engine::Text>()->text, c.words);
    StepSeconds(4);  // the line is over
    EXPECT_FALSE(CaptionShown());
  }

  // The title speaks in the device's language, whatever the content language: the caption
  // says the words heard.
  Lumora::Util::LumoSoundManager::Instance()->PlaySound(
      engine::Resources::Load<engine::AudioClip>("Sounds/popup/res-ko/00.apptitle"), 1);
  Step();
  ASSERT_TRUE(CaptionShown());
  EXPECT_EQ(Find("caption")->GetComponent<engine::Text>()->text, "마룰로 피자!");
  StepSeconds(4);

  // Off again: Maru speaks, no caption.
  CaptionBar::SetEnabled(false);
  TapObject("characterBtn");
  Step();
  EXPECT_FALSE(CaptionShown());
}

TEST_F(CaptionsTest, EverySpokenClipHasItsWordsInItsLanguage) {
  const auto sounds = engine::Resources::root() / "Sounds";
  int clips = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sounds)) {
    if (entry.path().extension() != ".wav") continue;
    const std::string path = std::filesystem::relative(entry.path(), engine::Resources::root())
                                 .replace_extension()
                                 .string();
    const auto line = Lumora::Util::VoiceLinePath(path);
    if (!line) continue;
    const std::string folder = entry.path().parent_path().filename().string();  // "res-ko"
    ASSERT_EQ(Lumora::Util::VoiceLanguageCode(path), folder.substr(4)) << path;
    EXPECT_TRUE(CaptionBar::Table().Find(*line, folder.substr(4))) << path << " has no caption";
    ++clips;
  }
  EXPECT_GT(clips, 0) << "no spoken clips found under " << sounds;
}

}  // namespace
