#pragma once
// Baking: the oven's flame, its timer, and the moments that matter.
#include "engine/resources/wav_file.hpp"

namespace assetgen {

// The flame: a gentle whoosh that swells and fades, so that played again and again it
// breathes like a fire (1.0 s).
[[nodiscard]] engine::PcmClip RenderOvenFlame();
// The oven timer: tick at the start, tock at the half, so back to back it keeps time
// (1.0 s).
[[nodiscard]] engine::PcmClip RenderOvenTickTock();
// Baking done: the oven's bell (1.4 s).
[[nodiscard]] engine::PcmClip RenderOvenDing();
// The heat is just right: a soft rising blip (0.3 s).
[[nodiscard]] engine::PcmClip RenderGoodHeatBlip();
// The heat has left the green near the end: two soft falling notes, a gentle "uh-oh"
// that asks for help without startling (0.5 s).
[[nodiscard]] engine::PcmClip RenderHeatWarning();

}  // namespace assetgen
