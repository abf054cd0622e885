#pragma once
// The runner: starting, jumping, hearts won and lost, falls, and the endings.
#include "engine/resources/wav_file.hpp"

namespace assetgen {

// Off we go: a rising swoop into a bright chord (0.7 s).
[[nodiscard]] engine::PcmClip RenderRunGo();
// A heart taken away: two soft notes falling (0.5 s).
[[nodiscard]] engine::PcmClip RenderHeartLost();
// A new high score: a run up two octaves into a ringing chord and glints (1.3 s).
[[nodiscard]] engine::PcmClip RenderHighScore();
// The run ended sadly: a gentle falling phrase on a music box (1.5 s).
[[nodiscard]] engine::PcmClip RenderRunEndSad();
// The run ended happily: a little cadence home on marimba and bells (1.5 s).
[[nodiscard]] engine::PcmClip RenderRunEndHappy();
// A box opening: the lid pops and magic rises out (0.7 s).
[[nodiscard]] engine::PcmClip RenderBoxOpen();
// A heart picked up: a quick rising two-note chime (0.4 s).
[[nodiscard]] engine::PcmClip RenderHeartGot();
// No heart left: a gentle "uh-uh" (0.4 s).
[[nodiscard]] engine::PcmClip RenderNoHeart();
// Falling off: a slide whistle down, then a soft bump (0.9 s).
[[nodiscard]] engine::PcmClip RenderRunFall();
// A stumble: a falling, wobbly "womp" (0.7 s).
[[nodiscard]] engine::PcmClip RenderRunStumble();
// A miss: three falling blips and a soft bonk (0.75 s).
[[nodiscard]] engine::PcmClip RenderRunMiss();
// A jump: a quick springy rise (0.25 s).
[[nodiscard]] engine::PcmClip RenderJump();
// A double jump: a higher rise with a glint on top (0.32 s).
[[nodiscard]] engine::PcmClip RenderDoubleJump();

}  // namespace assetgen
