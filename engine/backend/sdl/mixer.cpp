#include "engine/backend/sdl/mixer.hpp"

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

// How far apart the game's position of a player and the mixer's own may be and still be
// the same sound: frame times and the device's buffer make them differ a little.
constexpr double kSameVoiceSeconds = 0.25;
// A player this close to its start begins at the very start, so the attack is not lost to
// the frame that passed between Play() and the hand-over.
constexpr double kFromTopSeconds = 0.1;
constexpr float kFullScale = 1.0f / 32768.0f;
// Above this level the sum bends smoothly towards full scale instead of clipping.
constexpr float kKnee = 0.8f;

float SoftClip(float x) {
  const float a = std::abs(x);
  if (a <= kKnee) return x;
  const float bent = kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee));
  return std::copysign(bent, x);
}

}  // namespace

Mixer::Mixer(int outputRate) : rate_(outputRate > 0 ? outputRate : 48000) {
  playing_.reserve(64);
  taken_.reserve(64);
}

void Mixer::Mix(const std::vector<Voice>& voices) {
  std::vector<Request> requests;
  requests.reserve(voices.size());
  for (const Voice& v : voices) {
    if (!v.clip) continue;
    std::shared_ptr<const PcmClip> pcm = v.clip->Samples();
    if (!pcm || pcm->Frames() == 0 || pcm->sampleRate <= 0 || pcm->channels < 1) continue;
    requests.push_back(
        {v.clip, std::move(pcm), v.position, v.mute ? 0.0f : Clamp01(v.volume), v.loop});
  }
  {
    std::lock_guard lock(mutex_);
    pending_.swap(requests);
    fresh_ = true;
  }
  // `requests` now holds what the device thread gave back; it is freed here, not there.
}

void Mixer::TakeRequests() {
  {
    std::lock_guard lock(mutex_);
    if (!fresh_) return;
    taken_.swap(pending_);
    fresh_ = false;
  }
  Reconcile();
}

double Mixer::Distance(const Playing& p, const Request& r) const {
  const double rate = r.pcm->sampleRate;
  double d = std::abs(p.cursor / rate - r.position);
  if (r.loop) {
    const double length = static_cast<double>(r.pcm->Frames()) / rate;
    d = std::min(d, std::abs(length - d));
  }
  return d;
}

void Mixer::Reconcile() {
  for (Playing& p : playing_) p.requested = false;
  for (const Request& r : taken_) {
    Playing* same = nullptr;
    double best = kSameVoiceSeconds;
    for (Playing& p : playing_) {
      if (p.requested || p.stopping || p.clip != r.clip) continue;
      const double d = Distance(p, r);
      if (d <= best) best = d, same = &p;
    }
    if (same) {
      same->requested = true;
      same->finishing = false;
      same->target = r.gain;
      same->loop = r.loop;
      continue;
    }
    Playing p;
    p.clip = r.clip;
    p.pcm = r.pcm;
    const bool fromTop = r.position < kFromTopSeconds;
    p.cursor = fromTop ? 0 : r.position * r.pcm->sampleRate;
    p.gain = fromTop ? r.gain : 0;  // a voice joined midway fades in instead of clicking
    p.target = r.gain;
    p.loop = r.loop;
    p.requested = true;
    playing_.push_back(std::move(p));
  }
  for (Playing& p : playing_) {
    if (p.requested) continue;
    const double left =
        (static_cast<double>(p.pcm->Frames()) - p.cursor) / static_cast<double>(p.pcm->sampleRate);
    if (!p.loop && left <= kSameVoiceSeconds) {
      p.finishing = true;  // the game saw its end a moment before the device did
    } else {
      p.stopping = true;
      p.target = 0;
    }
  }
}

void Mixer::MixVoice(Playing& voice, std::span<float> out) {
  const PcmClip& pcm = *voice.pcm;
  const std::size_t frames = out.size() / kChannels;
  const auto clipFrames = static_cast<double>(pcm.Frames());
  const double step = static_cast<double>(pcm.sampleRate) / rate_;
  const bool stereo = pcm.channels >= 2;
  const auto channels = static_cast<std::size_t>(pcm.channels);
  const float gainStep = frames ? (voice.target - voice.gain) / static_cast<float>(frames) : 0;
  float gain = voice.gain;
  auto sample = [&](std::size_t frame, std::size_t channel) {
    return static_cast<float>(pcm.samples[frame * channels + channel]) * kFullScale;
  };
  for (std::size_t i = 0; i < frames; ++i) {
    if (voice.cursor >= clipFrames) {
      if (!voice.loop) {
        voice.ended = true;
        break;
      }
      voice.cursor = std::fmod(voice.cursor, clipFrames);
    }
    gain += gainStep;
    const auto at = static_cast<std::size_t>(voice.cursor);
    const auto frac = static_cast<float>(voice.cursor - static_cast<double>(at));
    std::size_t next = at + 1;
    if (next >= pcm.Frames()) next = voice.loop ? 0 : at;
    const float l = sample(at, 0) + (sample(next, 0) - sample(at, 0)) * frac;
    const float r = stereo ? sample(at, 1) + (sample(next, 1) - sample(at, 1)) * frac : l;
    out[2 * i] += l * gain;
    out[2 * i + 1] += r * gain;
    voice.cursor += step;
  }
  voice.gain = voice.target;
}

void Mixer::Render(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  TakeRequests();
  for (Playing& voice : playing_) MixVoice(voice, out);
  std::erase_if(playing_, [](const Playing& p) { return p.ended || (p.stopping && p.gain <= 0); });
  for (float& s : out) s = SoftClip(s);
}

}  // namespace engine::sdl
