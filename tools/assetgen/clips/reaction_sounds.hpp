#pragma once
// The finished pizza's reactions: a jingle that opens each kind of reaction, and a sound
// for each reaction when the child touches it.
#include "engine/resources/wav_file.hpp"

namespace assetgen {

// Opening jingles, in the order of the reaction moods.
// Happy: a bright climb into a ringing chord (1.0 s).
[[nodiscard]] engine::PcmClip RenderHappyIntro();
// Curious: a whistle rising like a question, then two plucks (1.0 s).
[[nodiscard]] engine::PcmClip RenderCuriousIntro();
// Disappointed: a soft "aww" falling down a minor chord (1.1 s).
[[nodiscard]] engine::PcmClip RenderDisappointedIntro();
// Spicy: a quick climb, a "whee" and a sizzle (1.0 s).
[[nodiscard]] engine::PcmClip RenderSpicyIntro();

// Touch sounds, one for each ending of the pizza.
[[nodiscard]] engine::PcmClip RenderTouchBoingUp();       // a spring boing up (0.35 s)
[[nodiscard]] engine::PcmClip RenderTouchSqueak();        // a rubber squeak (0.22 s)
[[nodiscard]] engine::PcmClip RenderTouchGiggle();        // a "hee-hee-hee" (0.45 s)
[[nodiscard]] engine::PcmClip RenderTouchTing();          // a small bell (0.6 s)
[[nodiscard]] engine::PcmClip RenderTouchDoubleSqueak();  // squeak-squeak (0.34 s)
[[nodiscard]] engine::PcmClip RenderTouchWobbleDown();    // a jelly boing falling (0.5 s)
[[nodiscard]] engine::PcmClip RenderTouchBubbles();       // three rising bubbles (0.3 s)
[[nodiscard]] engine::PcmClip RenderTouchFallingChime();  // two bells falling (0.7 s)
[[nodiscard]] engine::PcmClip RenderTouchSlideWhistle();  // "whee-oo" (0.45 s)

// Maru biting the pizza: a crisp crunch of crust, then two softer chews (0.55 s).
[[nodiscard]] engine::PcmClip RenderMunch();

}  // namespace assetgen
