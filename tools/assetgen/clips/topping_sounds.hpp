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
// Jelly beans, one boing per colour that wobbles and settles (0.65 s each), pitched
// C4, E4, G4 and C5 for red, yellow, green and purple.
[[nodiscard]] engine::PcmClip RenderJellyWobbleRed();
[[nodiscard]] engine::PcmClip RenderJellyWobbleYellow();
[[nodiscard]] engine::PcmClip RenderJellyWobbleGreen();
[[nodiscard]] engine::PcmClip RenderJellyWobblePurple();

}  // namespace assetgen
