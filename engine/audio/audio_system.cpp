/*
 * Keeps the list of tracked players and, once per frame, advances them and rebuilds the voices
 * given to the output. The newest system is the current one and remembers the one before it.
 */
#include "engine/audio/audio_system.hpp"

#include "engine/core/run_context.hpp"

namespace engine {
AudioSystem::AudioSystem(Engine& engine) : engine_(engine), previous_(RunCurrent<AudioSystem>()) {
  RunCurrent<AudioSystem>() = this;
  engine_.AddSystem(this);
}

AudioSystem::~AudioSystem() {
  engine_.RemoveSystem(this);
  // A newer system may have become current since; it then stays in place.
  if (RunCurrent<AudioSystem>() == this) RunCurrent<AudioSystem>() = previous_;
}

AudioSystem* AudioSystem::Current() { return RunCurrent<AudioSystem>(); }

std::vector<AudioSource*> AudioSystem::Playing() const {
  std::vector<AudioSource*> out;
  ForEachPlaying([&out](AudioSource& s) { out.push_back(&s); });
  return out;
}

void AudioSystem::RecordStart(const AudioSource& source) {
  if (source.clip()) started_.push_back({source.clip()->path, now_});
}

void AudioSystem::Track(AudioSource* source) { live_.emplace_back(source); }

void AudioSystem::Untrack(AudioSource* source) {
  std::erase_if(live_, [&](const Ref<AudioSource>& r) { return !r || r.get() == source; });
}

void AudioSystem::AfterTimeAdvance(float realSeconds) {
  now_ += realSeconds;
  voices_.clear();
  std::erase_if(live_, [](const Ref<AudioSource>& r) { return !r; });
  for (std::size_t i = 0; i < live_.size(); ++i) {
    AudioSource* s = live_[i].get();
    // Advanced before the check, so a clip that ends in this frame is no longer mixed. Muted
    // players are still listed, with their flag.
    s->Advance(realSeconds);
    if (s->isPlaying())
      voices_.push_back({s->clip(), s->time(), s->heardVolume(), s->loop, s->mute});
  }
  if (output_) output_->Mix(voices_);
}

}  // namespace engine
