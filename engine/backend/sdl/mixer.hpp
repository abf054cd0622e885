#pragma once
// Our software mixer behind the sound device. The game hands over, once a frame, every
// player that is playing (clip, position, volume, loop, mute); the device's thread pulls
// mixed stereo samples. Between hand-overs each voice plays on by itself, so a slow frame
// never leaves a gap. Knows nothing of SDL: tests call Render() directly.
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/resources/wav_file.hpp"

namespace engine::sdl {

class Mixer final : public AudioOutput {
 public:
  static constexpr int kChannels = 2;

  explicit Mixer(int outputRate);

  // Game thread. Decodes clips on their first use, so the device thread never does.
  void Mix(const std::vector<Voice>& voices) override;
  // Device thread: fills `out` with interleaved stereo frames (left, right, ...) in -1..1.
  void Render(std::span<float> out);

  [[nodiscard]] int outputRate() const { return rate_; }

 private:
  struct Request {
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<const PcmClip> pcm;
    double position = 0;  // seconds
    float gain = 1;
    bool loop = false;
  };
  struct Playing {
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<const PcmClip> pcm;
    double cursor = 0;  // frames of the clip
    float gain = 0;     // now
    float target = 0;   // reached by the end of the next block
    bool loop = false;
    bool requested = false;
    bool finishing = false;  // no longer asked for, but so near its end that it plays out
    bool stopping = false;   // fading out, then removed
    bool ended = false;
  };

  void TakeRequests();
  void Reconcile();
  [[nodiscard]] double Distance(const Playing& p, const Request& r) const;
  void MixVoice(Playing& voice, std::span<float> out);

  const int rate_;
  std::mutex mutex_;  // guards pending_ and fresh_ only; held for a swap
  std::vector<Request> pending_;
  bool fresh_ = false;
  // Device thread only.
  std::vector<Request> taken_;
  std::vector<Playing> playing_;
};

}  // namespace engine::sdl
