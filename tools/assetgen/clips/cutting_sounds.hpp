#pragma once
// Cutting the pizza, and the sounds that greet the result.
#include "engine/resources/wav_file.hpp"

namespace assetgen {

// The cutter going through: a crisp slice over a little crunch of crust (0.35 s).
[[nodiscard]] engine::PcmClip RenderPizzaSlice();
// Not quite right: gentle falling "wah-wah" notes on a soft muted horn (1.2 s).
[[nodiscard]] engine::PcmClip RenderSadWahWah();
// Well done: a short happy fanfare on a soft horn (1.5 s).
[[nodiscard]] engine::PcmClip RenderHappyFanfare();

}  // namespace assetgen
