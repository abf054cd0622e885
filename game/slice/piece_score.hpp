#pragma once
// Points a pizza piece earns by how close its surface area comes to the target: the
// nearer, the more, as a table of bands. A piece right on the target earns the most, as
// does any within the first band.
#include <array>

struct PieceScoreBand {
  float maxDistance;  // |target - area| up to and including this
  float points;
};

inline constexpr std::array<PieceScoreBand, 3> kPieceScoreBands{{
    {0.3f, 2.5f},
    {0.6f, 1.5f},
    {0.9f, 0.5f},
}};

// The points for a piece of `area` against `target`; 0 beyond the last band.
[[nodiscard]] float PieceScore(float area, float target);
