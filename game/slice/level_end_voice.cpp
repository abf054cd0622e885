/*
 * Turns a finished level's number and accuracy into one or two clip paths, then plays those clips
 * one after another in the contents language.
 */
#include "game/slice/level_end_voice.hpp"

#include "engine/core/log.hpp"
#include "game/services/platform/language.hpp"
#include "game/slice/globals.hpp"
#include "game/slice/level_stars.hpp"
#include "game/slice/storage.hpp"
#include "game/sound/lumo_sound_manager.hpp"

using Lumora::Util::LumoLanguageManager;
using Lumora::Util::LumoResourceLoader;
using Lumora::Util::LumoSoundManager;

std::vector<std::string> LevelEndVoice::LinesFor(std::int32_t level, float accuracy) {
  const LevelStarsBand& band = LevelStarsFor(accuracy);
  std::vector<std::string> lines = {band.voice};
  const bool last = level >= Globals::MAX_LEVEL;
  // An accuracy of 85 falls in the band from 80, two stars, so a locked next level adds the second
  // line; level 25 has no next level and gets the result alone.
  if (!last && band.stars < 3 && Storage::LoadLevel(level + 1) == Storage::kLocked)
    lines.emplace_back(kNextLockedLine);
  return lines;
}

void LevelEndVoice::Start() {
  StartRoutine(Speak(LinesFor(Globals::CURRENT_LEVEL(), Globals::LEVEL_ACCURACY())));
}

// Takes the list by value so that the routine owns it across its waits.
engine::Routine LevelEndVoice::Speak(std::vector<std::string> lines) {
  const LanguageId language = LumoLanguageManager::ContentsLanguage();
  for (const std::string& path : lines) {
    auto clip = LumoResourceLoader::Load<engine::AudioClip>(path, language);
    if (!clip) {
      engine::Log::Warning("LevelEndVoice: no spoken line at " + path);
      continue;
    }
    LumoSoundManager::Instance()->PlaySound(clip, 1);
    // Waits out the clip's length so that the next line does not talk over it.
    co_await engine::Seconds(static_cast<float>(clip->length));
  }
}
