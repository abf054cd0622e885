#include "game/slice/piece_score.hpp"

#include <cmath>

float PieceScore(float area, float target) {
  const float distance = std::abs(target - area);
  // A hair of slack so that a piece at a band's edge (2.9 - 0.3 in floats) stays in it.
  constexpr float kRounding = 1e-5f;
  for (const PieceScoreBand& band : kPieceScoreBands)
    if (distance <= band.maxDistance + kRounding) return band.points;
  return 0;
}
