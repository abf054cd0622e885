#pragma once
// The one place through which the game plays sound: looping music and fire-and-forget
// effects on pooled players, clips by resource path from a cache, and a one-second
// cross-fade. It lives for the whole run and survives scene loads.
#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/routine.hpp"
#include "game/services/platform/persistent_singleton.hpp"
#include "game/sound/music_ducking.hpp"
#include "game/sound/sound_volumes.hpp"

namespace Lumora::Util {

class LumoSoundManager : public PersistentSingleton<LumoSoundManager> {
 public:
  static constexpr std::string_view kTypeName = "Lumora.Util.LumoSoundManager";
  using Clip = std::shared_ptr<engine::AudioClip>;

  // Effects.
  void PlaySound(const Clip& clip, float volume);
  void PlaySound(const std::string& path, float volume);
  [[nodiscard]] engine::Routine PlaySoundASync(Clip clip);
  [[nodiscard]] engine::Routine PlaySoundASync(const std::string& path);
  void UnLoadSound(const std::string& path);

  // Music.
  void PlayBGM(const Clip& clip);
  void PlayBGM(const std::string& path);
  void PauseBGM();
  void ResumeBGM();
  void StopBGM();
  void StopAllSound();
  void MuteAllSound(bool isMute);
  [[nodiscard]] std::string GetNameBGM() const;
  void PlayFadeIO(const std::string& path, bool isBGM);
  // Pauses every music player, and every looping player of the scenes', and plays the
  // music at `path` over them (the break's lullaby); StopBGMOverOthers removes that player
  // and lets what it paused go on.
  engine::AudioSource* PlayBGMOverOthers(const std::string& path);
  void StopBGMOverOthers(engine::AudioSource* player);

  // While voices are held (the break), the line said through the hold is the only voice
  // heard: the voices playing when the hold begins stop, a voice asked of the manager
  // meanwhile is not started, and one a scene's own player starts is stopped before it is
  // mixed. One hold at a time; releasing it also ends its line.
  void HoldVoices();
  void SayThroughHold(const Clip& line);
  void ReleaseVoices();
  [[nodiscard]] bool VoicesHeld() const { return voicesHeld_; }

  // The grown-up's volume of each kind of sound (music, effects, voices), read from the
  // preferences when the manager is made. Every player of that kind, the manager's and
  // the scenes' own, is heard at the volume its owner gives it times this one (its mix
  // gain), from this frame on, and the value is stored.
  void SetVolumeOf(SoundKind kind, float volume);
  [[nodiscard]] float VolumeOf(SoundKind kind) const;
  // Reads the volumes from the preferences again (after they were deleted) and applies them.
  void ReloadVolumes();
  [[nodiscard]] SoundKind KindOf(const engine::AudioSource& player) const;
  // While any voice is heard (a guide's line, a name, a caption's clip, from the manager or
  // from a scene's own player) the music is lowered by MusicDucking's depth, on top of the
  // grown-up's music volume, and it comes back once the voices end.
  [[nodiscard]] const MusicDucking& musicDucking() const { return musicDucking_; }

  void Awake() override;

  // The manager's own object; every player it makes is added to it.
  static engine::Ref<engine::GameObject>& soundObj();

  // Exposed for inspection by tests and tools.
  [[nodiscard]] const std::deque<engine::Ref<engine::AudioSource>>& bgmPool() const {
    return audioBGMPool;
  }
  [[nodiscard]] const std::deque<engine::Ref<engine::AudioSource>>& effectPool() const {
    return audiosPool;
  }
  [[nodiscard]] bool IsCached(const std::string& path) const;

 private:
  engine::AudioSource* PopFromPool();
  void PushToPool(engine::AudioSource* player);
  engine::Routine PlaySoundOnce(Clip clip, float volume, bool throughHold = false);
  void StopVoicesButTheHolds();
  engine::Routine CorSoundFadeInOut(std::string path, bool isBGM);
  Clip LookUp(const std::string& path);
  engine::AudioSource* NewPlayer();
  engine::Routine CorApplyVolumes();
  void ApplyVolumes();
  [[nodiscard]] bool AnyVoiceHeard() const;
  void ShowCaptionFor(const engine::AudioSource& player);

  std::deque<engine::Ref<engine::AudioSource>> audioBGMPool;
  std::deque<engine::Ref<engine::AudioSource>> audiosPool;
  std::unique_ptr<std::map<std::string, Clip>> memorizedClip;
  std::array<float, 3> volumes_{1, 1, 1};
  MusicDucking musicDucking_;
  std::vector<engine::Ref<engine::AudioSource>> pausedScenesLoops_;
  bool voicesHeld_ = false;
  engine::Ref<engine::AudioSource> holdsVoice_;
};

}  // namespace Lumora::Util
