#pragma once
// The slicing puzzle's clips: its music, the swish of a cut, the fanfare at a level's end,
// the tap of its buttons and the soft answer of a level that is still locked.
#include "engine/resources/wav_file.hpp"

namespace assetgen {

// A light marimba loop: G major, 132 beats a minute, four bars of four.
[[nodiscard]] engine::PcmClip RenderSliceTheme();
// A quick knife swish through the air, ending on a soft wooden tock.
[[nodiscard]] engine::PcmClip RenderSliceSwish();
// A short rising fanfare on bells and a bright final chord.
[[nodiscard]] engine::PcmClip RenderSliceLevelEnd();
// A small round wooden tap.
[[nodiscard]] engine::PcmClip RenderSliceTap();
// Two soft, muffled low taps: a level that is not open yet.
[[nodiscard]] engine::PcmClip RenderSliceLocked();

}  // namespace assetgen
