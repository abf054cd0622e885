#pragma once
// The system's sound output through SDL, fed by our mixer. Without a sound device the
// game runs on silently (logged once).
#include <SDL.h>

#include <memory>

#include "engine/backend/sdl/mixer.hpp"

namespace engine::sdl {

class AudioDevice {
 public:
  AudioDevice();
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // The mixer to hand to the audio system; null when no device could be opened.
  [[nodiscard]] Mixer* mixer() { return device_ ? mixer_.get() : nullptr; }

 private:
  static void Pull(void* self, Uint8* stream, int bytes);

  bool started_ = false;
  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<Mixer> mixer_;
};

}  // namespace engine::sdl
