#pragma once
// Music. Each background piece is a seamless loop: its last frame runs straight into its
// first; the intro's jingle plays once.
#include "engine/resources/wav_file.hpp"

namespace assetgen {

// A cheerful, bouncy tune for the kitchen: C major, 126 beats a minute, eight bars of four.
[[nodiscard]] engine::PcmClip RenderKitchenTheme();
// A gentle waltz for the menus: F major, 100 beats a minute, eight bars of three.
[[nodiscard]] engine::PcmClip RenderMenuTheme();
// A bright, running tune for the runner: G major, 140 beats a minute, eight bars of four.
[[nodiscard]] engine::PcmClip RenderRunnerTheme();
// A slow lullaby for the break screen: C major, 66 beats a minute, four bars of three.
[[nodiscard]] engine::PcmClip RenderRestTheme();
// The intro video's sound: a bright C major jingle, 150 beats a minute, 3.6 seconds, that
// rises with each hop of the tomato and rings out as the word sparkles.
[[nodiscard]] engine::PcmClip RenderIntroJingle();

}  // namespace assetgen
