#pragma once
// What a finished level earns by its accuracy: the title's term key, the stars picture, the
// stars stored and the line said, as a table from the best band down.
#include <array>
#include <cstdint>

struct LevelStarsBand {
  float minAccuracy;  // this band from here up
  const char* titleTerm;
  const char* picture;
  std::int32_t stars;
  const char* voice;  // the spoken result
};

inline constexpr std::array<LevelStarsBand, 4> kLevelStarsBands{{
    {90, "slice_perfect", "Graphics/UI/Stars 3", 3, "Sounds/slice/voice/result_great"},
    {80, "slice_well_done", "Graphics/UI/Stars 2", 2, "Sounds/slice/voice/result_good"},
    {70, "slice_nice", "Graphics/UI/Stars 1", 1, "Sounds/slice/voice/result_good"},
    {-1e30f, "slice_try_again", "Graphics/UI/Stars 0", 0, "Sounds/slice/voice/result_again"},
}};

[[nodiscard]] inline const LevelStarsBand& LevelStarsFor(float accuracy) {
  for (const LevelStarsBand& band : kLevelStarsBands)
    if (accuracy >= band.minAccuracy) return band;
  return kLevelStarsBands.back();
}
