#pragma once
// Rolling out the dough.
#include "engine/resources/wav_file.hpp"

namespace assetgen {

// The rolling pin: a soft rumble that bumps as the pin turns (0.8 s).
[[nodiscard]] engine::PcmClip RenderRollerRumble();
// The dough growing: a stretchy boing that rises and wobbles (0.6 s).
[[nodiscard]] engine::PcmClip RenderDoughStretch();

}  // namespace assetgen
