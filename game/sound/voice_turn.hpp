#pragma once
// A spoken guide line waits its turn: a line asked for while another voice speaks (a name,
// Maru's line) plays once that voice has ended, so two voices never talk at once; a turn
// that does not come within `mostWaitSeconds` is given up, the line being out of date by then.
//
//   pending_ = StartRoutine(SayWhenNoVoiceSpeaks(line, 6));
#include <memory>

#include "engine/core/routine.hpp"
#include "engine/resources/assets.hpp"

namespace Lumora::Util {

// Whether a voice clip (one of a language folder) plays on the sound manager's players.
[[nodiscard]] bool AVoiceIsSpeaking();

[[nodiscard]] engine::Routine SayWhenNoVoiceSpeaks(std::shared_ptr<engine::AudioClip> line,
                                                   float mostWaitSeconds);

}  // namespace Lumora::Util
