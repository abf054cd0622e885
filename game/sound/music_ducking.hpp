#pragma once
// How far the music is lowered so that a spoken line is heard over it: down by kDepthDb
// while a voice is heard, reached in kAttackSeconds, and back to full in kReleaseSeconds
// once no voice is. The level moves linearly in decibels, which the ear hears as an even
// fade. Plain state, advanced once a frame by its owner with the real time that passed;
// no allocation, one thread.
namespace Lumora::Util {

class MusicDucking {
 public:
  static constexpr float kDepthDb = 10.0f;
  static constexpr float kAttackSeconds = 0.2f;
  static constexpr float kReleaseSeconds = 0.5f;

  // Moves the level `seconds` towards lowered (a voice is heard) or full (none is).
  // A negative or non-finite time is taken as none.
  void Advance(bool voiceHeard, float seconds);
  // The factor 0..1 on the music's volume now: 1 at full, about 0.316 fully lowered.
  [[nodiscard]] float gain() const;
  // 0 at full, -kDepthDb fully lowered.
  [[nodiscard]] float levelDb() const { return levelDb_; }

 private:
  float levelDb_ = 0;
};

}  // namespace Lumora::Util
