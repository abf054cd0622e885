#pragma once
// An audio player: one clip, volume 0..1, loop, mute, pause. It plays by real time, so
// its state does not depend on the time scale; a non-looping clip stops at its end and a
// disabled player stops.
#include <memory>

#include "engine/core/component.hpp"
#include "engine/resources/assets.hpp"

namespace engine {

class AudioSource : public Component {
 public:
  [[nodiscard]] const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<AudioClip> clip);
  [[nodiscard]] float volume() const { return volume_; }
  void SetVolume(float v) { volume_ = Clamp01(v); }
  // A factor 0..1 on top of the volume, for a listener's setting that the player's owner
  // does not know of (a volume slider for a kind of sound): the player is heard at
  // volume() x mixGain(), while volume() stays what its owner set.
  [[nodiscard]] float mixGain() const { return mixGain_; }
  void SetMixGain(float gain) { mixGain_ = Clamp01(gain); }
  [[nodiscard]] float heardVolume() const { return volume_ * mixGain_; }
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  [[nodiscard]] bool isPlaying() const { return playing_ && !paused_; }
  [[nodiscard]] bool isPaused() const { return playing_ && paused_; }
  [[nodiscard]] double time() const { return position_; }

  // Called by the audio system with the real time that passed.
  void Advance(double seconds);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  float mixGain_ = 1;
  bool playing_ = false;
  bool paused_ = false;
  double position_ = 0;
};

}  // namespace engine
