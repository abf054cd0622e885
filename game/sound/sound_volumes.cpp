/*
 * Maps each sound kind to its preference key and display name, reads and writes its volume under
 * that key, and takes clip paths apart around their language folder. The range rule is applied on
 * reading: StoreVolume writes what it is given. The path functions share LanguageFolderAt, so they
 * agree on what counts as a voice clip.
 */
#include "game/sound/sound_volumes.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/prefs/prefs.hpp"

namespace Lumora::Util {
namespace {

// Where the language folder "res-xx/" begins in the path, if it has one.
std::optional<std::size_t> LanguageFolderAt(std::string_view path) {
  std::size_t from = 0;
  while (from < path.size()) {
    const std::size_t slash = path.find('/', from);
    if (slash == std::string_view::npos) return std::nullopt;  // the file name is last
    const std::string_view folder = path.substr(from, slash - from);
    // A bare "res-" names no language, hence the length test. In "Sounds/x/res-ko/line" the match
    // is at 9.
    if (folder.size() > 4 && folder.starts_with("res-")) return from;
    from = slash + 1;
  }
  return std::nullopt;
}

}  // namespace

const char* VolumeKey(SoundKind kind) {
  switch (kind) {
    case SoundKind::Music: return "musicVolume";
    case SoundKind::Effect: return "soundVolume";
    case SoundKind::Voice: return "voiceVolume";
  }
  return "soundVolume";
}

const char* SoundKindName(SoundKind kind) {
  switch (kind) {
    case SoundKind::Music: return "music";
    case SoundKind::Effect: return "effects";
    case SoundKind::Voice: return "voices";
  }
  return "effects";
}

float StoredVolume(SoundKind kind) {
  if (!engine::Prefs::store()) return 1.0f;
  const float stored = engine::Prefs::GetFloat(VolumeKey(kind), 1.0f);
  if (std::isfinite(stored) && stored >= 0 && stored <= 1) return stored;
  // A stored -0.5 becomes 0 and 3 becomes 1; NaN and both infinities become 1.
  const float clamped = std::isfinite(stored) ? (stored < 0 ? 0.0f : 1.0f) : 1.0f;
  engine::Log::Warning(std::string("sound: the stored ") + VolumeKey(kind) + " " +
                       std::to_string(stored) + " is not between 0 and 1; " +
                       std::to_string(clamped) + " is used");
  return clamped;
}

void StoreVolume(SoundKind kind, float volume) { engine::Prefs::SetFloat(VolumeKey(kind), volume); }

bool IsVoiceClipPath(std::string_view clipPath) { return LanguageFolderAt(clipPath).has_value(); }

std::optional<std::string> VoiceLinePath(std::string_view clipPath) {
  const auto at = LanguageFolderAt(clipPath);
  if (!at) return std::nullopt;
  // This slash is always found, since LanguageFolderAt only accepts a folder that one ends.
  const std::size_t end = clipPath.find('/', *at);
  return std::string(clipPath.substr(0, *at)) + std::string(clipPath.substr(end + 1));
}

}  // namespace Lumora::Util

namespace Lumora::Util {

std::optional<std::string> VoiceLanguageCode(std::string_view clipPath) {
  const auto at = LanguageFolderAt(clipPath);
  if (!at) return std::nullopt;
  const std::size_t end = clipPath.find('/', *at);
  // Skips the four characters of "res-": with the folder at 9 and its slash at 15, two characters
  // from 13 give "ko".
  return std::string(clipPath.substr(*at + 4, end - *at - 4));
}

}  // namespace Lumora::Util
