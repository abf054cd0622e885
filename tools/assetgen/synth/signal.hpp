#pragma once
// The synthesiser's working format: mono float samples, full scale at ±1.
#include <vector>

namespace assetgen {

using Signal = std::vector<float>;

// How a piece ends. A loop's last frame is followed by its first, so anything still ringing
// at the end carries on at the start; a one-shot simply stops.
enum class Ending { Loop, OneShot };

}  // namespace assetgen
