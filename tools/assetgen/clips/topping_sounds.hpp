#pragma once
// Toppings landing on the pizza.
#include "engine/resources/wav_file.hpp"

namespace assetgen {

// Four different little plops, so a row of toppings does not sound stamped out:
// a round plop (0.22 s), a lower, heavier one (0.25 s), a quick double plop (0.24 s) and a
// rising, bubbly one (0.22 s).
[[nodiscard]] engine::PcmClip RenderToppingPlop1();
[[nodiscard]] engine::PcmClip RenderToppingPlop2();
[[nodiscard]] engine::PcmClip RenderToppingPlop3();
[[nodiscard]] engine::PcmClip RenderToppingPlop4();
// A marshmallow: a soft pouf of air (0.4 s).
[[nodiscard]] engine::PcmClip RenderMarshmallowPouf();
// Popping candy: a crackle of tiny pops (0.8 s).
[[nodiscard]] engine::PcmClip RenderPoppingCandyCrackle();
// An egg: a soft crack and the egg settling (0.4 s).
[[nodiscard]] engine::PcmClip RenderEggCrack();
// Jelly beans: a jelly boing that wobbles and settles (0.65 s).
[[nodiscard]] engine::PcmClip RenderJellyWobble();

}  // namespace assetgen
