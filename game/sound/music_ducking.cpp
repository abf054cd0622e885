/*
 * Steps a decibel level between 0 and -kDepthDb and turns it into a volume factor on request.
 */
#include "game/sound/music_ducking.hpp"

#include <algorithm>
#include <cmath>

namespace Lumora::Util {

// From 0, 0.1 s of voice gives -5 dB.
void MusicDucking::Advance(bool voiceHeard, float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return;
  if (voiceHeard)
    levelDb_ = std::max(-kDepthDb, levelDb_ - seconds * kDepthDb / kAttackSeconds);
  else
    levelDb_ = std::min(0.0f, levelDb_ + seconds * kDepthDb / kReleaseSeconds);
}

float MusicDucking::gain() const { return std::pow(10.0f, levelDb_ / 20.0f); }

}  // namespace Lumora::Util
