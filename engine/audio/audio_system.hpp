#pragma once
// Moves every audio player along in real time and hands what plays to the output (the
// desktop's sound device, or nothing when headless). It also records each clip started,
// which tests and the automation interface read.
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"

namespace engine {

struct Voice {
  std::shared_ptr<AudioClip> clip;
  double position = 0;
  float volume = 1;
  bool loop = false;
  bool mute = false;
};

// The sound device behind the mixer. Implemented by backends.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Called once per frame with every player that is playing now.
  virtual void Mix(const std::vector<Voice>& voices) = 0;
};

struct StartedClip {
  std::string clip;  // resource path as loaded ("" for a player without clip)
  double time = 0;   // real time of the start
};

class AudioSystem final : public FrameSystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;
  [[nodiscard]] static AudioSystem* Current();

  void SetOutput(AudioOutput* output) { output_ = output; }
  void AfterTimeAdvance(float realSeconds) override;

  [[nodiscard]] std::vector<AudioSource*> Playing() const;
  // Calls `visit` with each player that is playing, in the order Playing() lists them,
  // without building a list: for work done every frame.
  template <typename Visit>
  void ForEachPlaying(Visit&& visit) const {
    for (const auto& ref : live_)
      if (AudioSource* s = ref.get(); s && s->isPlaying()) visit(*s);
  }
  void RecordStart(const AudioSource& source);
  void Track(AudioSource* source);
  void Untrack(AudioSource* source);
  [[nodiscard]] const std::vector<StartedClip>& started() const { return started_; }
  // What the last frame handed to the output: every player heard then.
  [[nodiscard]] const std::vector<Voice>& mixed() const { return voices_; }
  [[nodiscard]] double now() const { return now_; }

 private:
  Engine& engine_;
  AudioOutput* output_ = nullptr;
  std::vector<StartedClip> started_;
  std::vector<Voice> voices_;
  std::vector<Ref<AudioSource>> live_;  // enabled players, in the order they were enabled
  double now_ = 0;
  AudioSystem* previous_ = nullptr;
};

}  // namespace engine
