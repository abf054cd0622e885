#pragma once
// A stroke being painted, from the press to the release. It stamps the brush along the
// pointer's path at the brush's spacing, so a fast finger leaves no gaps, and keeps, per
// tile it changed, the pixels from before the stroke and the stroke's own opacity. Each
// pixel takes the highest opacity any stamp gave it (not a pile of stamps), so a stroke
// is as even as one long brush mark however densely it was stamped.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/paint/paint_brush.hpp"
#include "engine/paint/paint_canvas.hpp"
#include "engine/paint/paint_history.hpp"
#include "engine/paint/paint_mask.hpp"

namespace engine {

class ActiveStroke {
 public:
  // The canvas and mask must outlive the stroke; the brush is copied, so a colour chosen
  // mid-stroke applies to the next stroke. `onFirstChange` runs once, before the first
  // pixel changes.
  ActiveStroke(PaintCanvas& canvas, const PaintMask& mask, const PaintBrush& brush, Vec2 start,
               std::function<void()> onFirstChange);

  // Stamps from the last point to `point` (canvas pixels, rows from the top).
  void MoveTo(Vec2 point);
  [[nodiscard]] bool changedCanvas() const { return !patches_.empty(); }
  // The canvas as it was before the stroke, for the history. The stroke is over.
  [[nodiscard]] PaintStroke Finish();

 private:
  struct OpenTile {
    TilePatch before;
    std::vector<std::uint8_t> opacity;  // the stroke's, per pixel of the tile
  };

  void Stamp(Vec2 centre, PixelRect& changed);
  OpenTile& Open(int tile);

  PaintCanvas& canvas_;
  const PaintMask& mask_;
  Rgba8 color_;
  int stampSide_;
  std::vector<std::uint8_t> stamp_;
  float spacing_;
  Vec2 last_;
  float sinceLastStamp_ = 0;  // path length since the last stamp
  std::function<void()> onFirstChange_;
  std::vector<int> openIndex_;  // per canvas tile: index into patches_, or -1
  std::vector<OpenTile> patches_;
};

}  // namespace engine
