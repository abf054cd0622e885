#pragma once
// Where a finger is at each frame of a drag through a list of points: every stretch
// between two listed points gets an equal share of the frames, and every listed point is
// reached exactly.
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace engine::automation {

// One position per frame after the press at points[0]; the last one is points.back().
// `frames` is raised to one per stretch so that no listed point is skipped.
[[nodiscard]] std::vector<Vec2> DragPositions(const std::vector<Vec2>& points, std::int64_t frames);

}  // namespace engine::automation
