#pragma once
// The mixing bowl: each ingredient going in, the whisk, and the "done" button.
#include "engine/resources/wav_file.hpp"

namespace assetgen {

// Water poured in: a splash that settles into rising bubbles (0.75 s).
[[nodiscard]] engine::PcmClip RenderWaterPour();
// Flour landing: a soft, dull puff (0.4 s).
[[nodiscard]] engine::PcmClip RenderFlourPuff();
// Oil: three round glugs (0.55 s).
[[nodiscard]] engine::PcmClip RenderOilGlug();
// Salt: a shower of tiny grains (0.5 s).
[[nodiscard]] engine::PcmClip RenderSaltSprinkle();
// Sugar: a softer shower with high glints in it (0.7 s).
[[nodiscard]] engine::PcmClip RenderSugarSprinkle();
// Candy: a magic run of bells up into a shimmer (1.0 s).
[[nodiscard]] engine::PcmClip RenderCandySparkle();
// The whisk: two quick swishes (0.42 s).
[[nodiscard]] engine::PcmClip RenderWhiskSwish();
// The dough is ready: a happy two-step chime with a glint (0.8 s).
[[nodiscard]] engine::PcmClip RenderMixDoneChime();

}  // namespace assetgen
