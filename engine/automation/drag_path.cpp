/*
 * Walks the points pair by pair and interpolates linearly, emitting the end of each step, so with
 * two or more points points[0] itself is not in the result.
 */
#include "engine/automation/drag_path.hpp"

#include <algorithm>

namespace engine::automation {

std::vector<Vec2> DragPositions(const std::vector<Vec2>& points, std::int64_t frames) {
  std::vector<Vec2> positions;
  if (points.empty()) return positions;
  const auto stretches = static_cast<std::int64_t>(points.size()) - 1;
  if (stretches == 0) {
    positions.assign(static_cast<std::size_t>(std::max<std::int64_t>(frames, 0)), points[0]);
    return positions;
  }
  frames = std::max(frames, stretches);
  positions.reserve(static_cast<std::size_t>(frames));
  for (std::int64_t i = 0; i < stretches; ++i) {
    const Vec2 from = points[static_cast<std::size_t>(i)];
    const Vec2 to = points[static_cast<std::size_t>(i + 1)];
    // The remainder goes to the earliest stretches, one frame each: 10 frames over 3 stretches
    // give 4, 3 and 3.
    const std::int64_t share = frames / stretches + (i < frames % stretches ? 1 : 0);
    for (std::int64_t k = 1; k <= share; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(share);
      // The last step copies the listed point, because from + (to - from) * 1 can be off by float
      // rounding.
      positions.push_back(k == share ? to : from + (to - from) * t);
    }
  }
  return positions;
}

}  // namespace engine::automation
