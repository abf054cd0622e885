/*
 * Opens the system's sound output and lets SDL's audio thread pull float samples from the mixer
 * through Pull. If either opening step fails, device_ stays 0 and the game goes on with no mixer
 * to hand out.
 */
#include "engine/backend/sdl/audio_device.hpp"

#include <string>

#include "engine/core/log.hpp"

namespace engine::sdl {

AudioDevice::AudioDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("no sound: ") + SDL_GetError());
    return;
  }
  started_ = true;
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;  // SDL converts if the device wants another format
  want.channels = Mixer::kChannels;
  want.samples = 1024;  // about 21 ms: short enough to feel instant, long enough not to starve
  want.callback = &AudioDevice::Pull;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device_ == 0) {
    Log::Warning(std::string("no sound: cannot open the sound device: ") + SDL_GetError());
    return;
  }
  // The mixer is built for the rate the device was opened at, which may differ from the rate asked
  // for.
  mixer_ = std::make_unique<Mixer>(have.freq);
  const char* driver = SDL_GetCurrentAudioDriver();
  Log::Info(std::string("sound: ") + (driver ? driver : "unknown driver") + ", " +
            std::to_string(have.freq) + " Hz stereo, " + std::to_string(have.samples) +
            " frames a buffer");
  // SDL opens devices paused, so no sound is pulled until the mixer exists.
  SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
  // mixer_ is destroyed after this body, so the callback must have ended by then.
  if (device_) SDL_CloseAudioDevice(device_);  // waits for the callback to return
  if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Pull(void* self, Uint8* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(self);
  auto* samples = reinterpret_cast<float*>(stream);
  const auto count = static_cast<std::size_t>(bytes) / sizeof(float);
  if (!device->mixer_) {
    SDL_memset(stream, 0, static_cast<std::size_t>(bytes));
    return;
  }
  device->mixer_->Render({samples, count});
}

}  // namespace engine::sdl
