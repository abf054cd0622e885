// Spoken lines follow the contents language the player chose, not the device's language.
#include "game/sound/voice_clip.hpp"

#include <gtest/gtest.h>

#include "engine/platform/platform.hpp"
#include "game/services/platform/language.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using Lumora::Util::LoadVoice;
using Lumora::Util::LumoLanguageManager;

class VoiceClipTest : public testing_support::GameTest {};

// The device is set to Korean and the contents to other languages, so a voice picked by the
// device's language would come from the wrong folder and fail. Asking for the same line again
// after the switch shows that the Spanish copy is not simply handed out once more.
TEST_F(VoiceClipTest, VoiceIsTheContentsLanguagesCopyAndNothingWhenMissing) {
  engine::Platform::SetSystemLanguage(LanguageId::Korean);
  const std::string voice = "Sounds/game/step1/step1_water_voice";

  LumoLanguageManager::SetContentsLanguage(LanguageId::Spanish);
  const auto spanish = LoadVoice(voice);
  ASSERT_NE(spanish, nullptr);
  EXPECT_NE(spanish->path.find("res-es/"), std::string::npos) << spanish->path;

  LumoLanguageManager::SetContentsLanguage(LanguageId::Portuguese);
  const auto portuguese = LoadVoice(voice);
  ASSERT_NE(portuguese, nullptr);
  EXPECT_NE(portuguese->path.find("res-pt/"), std::string::npos) << portuguese->path;

  // A line that has no recording gives null, so callers have to check before they use the clip.
  EXPECT_EQ(LoadVoice("Sounds/game/step1/no_such_voice"), nullptr);
}

}  // namespace
