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
// A soft, muffled "done already" for a tap on something already used (0.3 s).
[[nodiscard]] engine::PcmClip RenderAlreadyDone();
// Undo: a soft blip gliding down over a swish running backwards (0.3 s).
[[nodiscard]] engine::PcmClip RenderUndoRewind();
// Redo: the same blip gliding up over a forward swish, with a glint at the top (0.28 s).
[[nodiscard]] engine::PcmClip RenderRedoForward();
// A picture book's page turning: a papery swish and the soft flap of the page (0.4 s).
[[nodiscard]] engine::PcmClip RenderPageTurn();

}  // namespace assetgen
