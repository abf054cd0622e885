#pragma once
// The game's generated sound clips: where each one goes under assets/ and how it is made.
#include <span>
#include <string_view>

#include "engine/resources/wav_file.hpp"

namespace assetgen {

inline constexpr int kClipSampleRate = 22050;

struct ClipRecipe {
  std::string_view resourcePath;  // relative to assets/, without the ".wav"
  engine::PcmClip (*render)();
};

// Every clip the generator writes, in the order it writes them.
[[nodiscard]] std::span<const ClipRecipe> AllClips();

}  // namespace assetgen
