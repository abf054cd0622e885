#pragma once
// Background music. Each piece is a seamless loop: its last frame runs straight into its
// first.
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

}  // namespace assetgen
