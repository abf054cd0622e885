#pragma once
// The three volumes a grown-up sets for the game: music, effects and voices, each 0 to 1
// (1 when never set), kept in the preference store so they hold across starts. Which kind
// a player is follows from what it plays: the sound manager's music players are music, a
// clip from a language folder ("res-ko/") is a spoken line, everything else an effect.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Lumora::Util {

enum class SoundKind { Music, Effect, Voice };
inline constexpr std::array<SoundKind, 3> kSoundKinds{SoundKind::Music, SoundKind::Effect,
                                                      SoundKind::Voice};

// "musicVolume", "soundVolume", "voiceVolume".
[[nodiscard]] const char* VolumeKey(SoundKind kind);
[[nodiscard]] const char* SoundKindName(SoundKind kind);

// The stored volume, 1 when absent; a stored value outside 0..1 (or not a number) is
// clamped, with a warning.
[[nodiscard]] float StoredVolume(SoundKind kind);
void StoreVolume(SoundKind kind, float volume);

// True when the clip's resource path lies in a language folder: "Sounds/x/res-ko/line".
[[nodiscard]] bool IsVoiceClipPath(std::string_view clipPath);
// The spoken line's own path, its language folder taken out ("Sounds/x/line"), or nothing
// for a clip that is not in a language folder.
[[nodiscard]] std::optional<std::string> VoiceLinePath(std::string_view clipPath);
// The code of the clip's language folder ("ko" for "Sounds/x/res-ko/line"), or nothing.
[[nodiscard]] std::optional<std::string> VoiceLanguageCode(std::string_view clipPath);

}  // namespace Lumora::Util
