#pragma once
// Choosing and spreading the sauce.
#include "engine/resources/wav_file.hpp"

namespace assetgen {

// A sauce picked: a round bloop (0.25 s).
[[nodiscard]] engine::PcmClip RenderSauceBloop();
// Sauce spread on the dough: a wet squish that rises (0.38 s).
[[nodiscard]] engine::PcmClip RenderSauceSquish();
// The other stroke of the spoon: a shorter squish that falls (0.32 s).
[[nodiscard]] engine::PcmClip RenderSauceSquishBack();

}  // namespace assetgen
