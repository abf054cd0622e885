/*
 * Keeps the play state of one clip as two flags and a position, which Advance moves on by the
 * seconds it is given. Enabling registers the player with the current audio system and disabling
 * stops and removes it.
 */
#include "engine/audio/audio_source.hpp"

#include "engine/audio/audio_system.hpp"

namespace engine {

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the clip it already has does not interrupt playback.
  if (clip_ != clip) {
    playing_ = false;
    paused_ = false;
    position_ = 0;
  }
  clip_ = std::move(clip);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;  // a disabled player cannot play
  position_ = 0;
  paused_ = false;
  // A missing or zero-length clip does not count as playing, though RecordStart is still called.
  playing_ = clip_ != nullptr && clip_->length > 0;
  if (AudioSystem* audio = AudioSystem::Current()) audio->RecordStart(*this);
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  position_ = 0;
}

void AudioSource::Pause() {
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::Advance(double seconds) {
  if (!playing_ || paused_ || !clip_) return;
  position_ += seconds;
  // The tiny margin lets a clip end on the expected step when summed fractions fall just short of
  // its length. A loop keeps the overshoot: 2.4 s into a 2 s clip becomes 0.4.
  if (position_ + 1e-9 >= clip_->length) {
    if (loop && clip_->length > 0) {
      while (position_ >= clip_->length) position_ -= clip_->length;
    } else {
      Stop();
    }
  }
}

void AudioSource::Awake() {}

void AudioSource::OnEnable() {
  if (AudioSystem* audio = AudioSystem::Current()) audio->Track(this);
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (AudioSystem* audio = AudioSystem::Current()) audio->Untrack(this);
}

}  // namespace engine
