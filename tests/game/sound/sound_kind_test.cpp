// Which clips are spoken lines, and the line and language a clip path names: what decides
// the voices' volume and the words of a caption.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/sound/sound_volumes.hpp"

namespace {

using Lumora::Util::IsVoiceClipPath;
using Lumora::Util::VoiceLanguageCode;
using Lumora::Util::VoiceLinePath;

TEST(SoundKind, AClipInALanguageFolderIsASpokenLine) {
  const struct {
    const char* clip;
    std::optional<std::string> line;
    std::optional<std::string> code;
  } cases[] = {
      {"Sounds/game/step1/res-ko/step1_flour_voice", "Sounds/game/step1/step1_flour_voice", "ko"},
      {"Sounds/popup/res-es/00.apptitle", "Sounds/popup/00.apptitle", "es"},
      {"res-en/Intro", "Intro", "en"},
      {"Sounds/common/pop", std::nullopt, std::nullopt},
      {"Sounds/bgm/main_bgm", std::nullopt, std::nullopt},
      {"Sounds/res-/pop", std::nullopt, std::nullopt},       // no code: not a language folder
      {"Sounds/common/res-ko", std::nullopt, std::nullopt},  // a file, not a folder
      {"", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clip);
    EXPECT_EQ(IsVoiceClipPath(c.clip), c.line.has_value());
    EXPECT_EQ(VoiceLinePath(c.clip), c.line);
    EXPECT_EQ(VoiceLanguageCode(c.clip), c.code);
  }
}

}  // namespace
