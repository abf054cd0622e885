#pragma once
// What a finished level earns by its accuracy: the title, the stars picture and the stars
// stored, as a table from the best band down.
#include <array>
#include <cstdint>

struct LevelStarsBand {
  float minAccuracy;  // this band from here up
  const char* title;
  const char* picture;
  std::int32_t stars;
};

inline constexpr std::array<LevelStarsBand, 4> kLevelStarsBands{{
    {90, "PERFECT!", "Graphics/UI/Stars 3", 3},
    {80, "WELL DONE!", "Graphics/UI/Stars 2", 2},
    {70, "NICE!", "Graphics/UI/Stars 1", 1},
    {-1e30f, "TRY AGAIN", "Graphics/UI/Stars 0", 0},
}};

[[nodiscard]] inline const LevelStarsBand& LevelStarsFor(float accuracy) {
  for (const LevelStarsBand& band : kLevelStarsBands)
    if (accuracy >= band.minAccuracy) return band;
  return kLevelStarsBands.back();
}
