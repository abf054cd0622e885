#pragma once
// Short interface sounds: answers to taps and little rewards.
#include "engine/resources/wav_file.hpp"

namespace assetgen {

// A soft, round click for buttons (0.12 s).
[[nodiscard]] engine::PcmClip RenderButtonClick();
// A bubbly double pop (0.2 s).
[[nodiscard]] engine::PcmClip RenderPop();
// A bright rising three-note chime (0.8 s).
[[nodiscard]] engine::PcmClip RenderChime();
// A soft rising swoosh as a popup slides in (0.38 s).
[[nodiscard]] engine::PcmClip RenderPopupSlide();

}  // namespace assetgen
