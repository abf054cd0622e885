#pragma once
// The slicing puzzle's sound, on the object tagged "SoundManager" with five audio players
// in this order: background music, slice, level end, tap, locked. The first one created
// lives on across the puzzle's scene loads; a copy that a later scene brings removes
// itself, and once a scene outside the puzzle is shown it stops its music and goes.
// Callers find it anew at each use (Find()), so a scene without one is quiet rather than
// broken.
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"

class Sound : public engine::Component {
 public:
  static constexpr const char* kTag = "SoundManager";
  static engine::Ref<Sound>& instance();

  engine::Ref<engine::AudioSource> background;
  engine::Ref<engine::AudioSource> slice;
  engine::Ref<engine::AudioSource> levelEnd;
  engine::Ref<engine::AudioSource> tap;
  engine::Ref<engine::AudioSource> locked;

  // The live sound component on the object tagged "SoundManager", or nullptr.
  [[nodiscard]] static Sound* Find();
  // The tap sound, if a sound object is there: every button of the puzzle plays it.
  static void Tap();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Starts the music unless it is already playing, so coming back to a menu does not
  // restart it.
  void PlayMusic();
  void PlaySlice();
  void PlayLevelEnd();
  void PlayTap();
  // A level that is not open yet answers with this soft sound.
  void PlayLocked();
  void StopMusic();
  void MuteMusic(bool mute);
  // Mutes or unmutes the slice, level-end, tap and locked players.
  void MuteSounds(bool mute);
};
