/*
 * Loads a spoken line in the contents language in force at the call; a clip already held keeps its
 * language.
 */
#include "game/sound/voice_clip.hpp"

#include <string>

#include "game/services/platform/language.hpp"

namespace Lumora::Util {

std::shared_ptr<engine::AudioClip> LoadVoice(std::string_view path) {
  return LumoResourceLoader::Load<engine::AudioClip>(std::string(path),
                                                     LumoLanguageManager::ContentsLanguage());
}

}  // namespace Lumora::Util
