/*
 * Holds the pixel store and gathers reported changes into one dirty rectangle and a version, which
 * Fill() also updates.
 */
#include "engine/paint/paint_canvas.hpp"

#include <algorithm>

namespace engine {

PaintCanvas::PaintCanvas(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

void PaintCanvas::Fill(Rgba8 colour) {
  std::fill(pixels_.begin(), pixels_.end(), colour);
  MarkChanged(bounds());
}

void PaintCanvas::MarkChanged(PixelRect area) {
  area = Intersect(area, bounds());
  if (area.empty()) return;
  dirty_ = Union(dirty_, area);
  ++version_;
}

PixelRect PaintCanvas::TileRect(int tile) const {
  if (tile < 0 || tile >= tileCount()) return {};
  const int x = (tile % tilesAcross()) * kTileSize;
  const int y = (tile / tilesAcross()) * kTileSize;
  // Clipped at the canvas edge: on a canvas 100 wide, tile 3 starts at 96 and is 4 wide.
  return Intersect({x, y, kTileSize, kTileSize}, bounds());
}

}  // namespace engine
