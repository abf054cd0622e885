#pragma once
// The one place through which the game plays sound: looping music and fire-and-forget
// effects on pooled players, clips by resource path from a cache, and a one-second
// cross-fade. It lives for the whole run and survives scene loads.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_source.hpp"
#include "engine/core/routine.hpp"
#include "game/services/platform/persistent_singleton.hpp"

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

  void Awake() override;

  // The manager's own object; every player it makes is added to it.
  static inline engine::Ref<engine::GameObject> soundObj;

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
  engine::Routine PlaySoundOnce(Clip clip, float volume);
  engine::Routine CorSoundFadeInOut(std::string path, bool isBGM);
  Clip LookUp(const std::string& path);
  engine::AudioSource* NewPlayer();

  std::deque<engine::Ref<engine::AudioSource>> audioBGMPool;
  std::deque<engine::Ref<engine::AudioSource>> audiosPool;
  std::unique_ptr<std::map<std::string, Clip>> memorizedClip;
};

}  // namespace Lumora::Util
