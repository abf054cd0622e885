/*
 * Turns pointer positions into evenly spaced stamps and blends them into the canvas. The
 * constructor and MoveTo() both paint through Stamp(), which calls Open() when paint first lands
 * on a tile. Open() saves the tile's pixels in patches_ and its position there in openIndex_.
 * Later stamps blend against those saved pixels, and Finish() hands them over as the undo record.
 */
#include "engine/paint/active_stroke.hpp"

#include <cmath>

namespace engine {

ActiveStroke::ActiveStroke(PaintCanvas& canvas, const PaintMask& mask, const PaintBrush& brush,
                           Vec2 start, std::function<void()> onFirstChange)
    : canvas_(canvas),
      mask_(mask),
      color_(brush.color()),
      stampSide_(brush.stampSide()),
      stamp_(brush.stamp()),
      spacing_(brush.spacingPixels()),
      last_(start),
      onFirstChange_(std::move(onFirstChange)),
      openIndex_(static_cast<std::size_t>(canvas.tileCount()), -1) {
  PixelRect changed{};
  Stamp(start, changed);
  canvas_.MarkChanged(changed);
}

void ActiveStroke::MoveTo(Vec2 point) {
  const Vec2 delta = point - last_;
  const float distance = delta.Length();
  if (distance <= 0) return;
  PixelRect changed{};
  float along = spacing_ - sinceLastStamp_;  // where on this segment the next stamp falls
  // With a spacing of 10, 4 already travelled and a segment of 25, stamps fall at 6 and 16, and
  // the loop ends with `along` at 26.
  while (along <= distance) {
    Stamp(last_ + delta * (along / distance), changed);
    along += spacing_;
  }
  // The path left after the last stamp: 25 - (26 - 10) = 9 in that example. A segment too short
  // for a stamp just adds its length, so slow movement still adds up to one.
  sinceLastStamp_ = distance - (along - spacing_);
  last_ = point;
  canvas_.MarkChanged(changed);
}

// openIndex_ keeps its old indices while patches_ is emptied, so the stroke must not be moved on
// after this.
PaintStroke ActiveStroke::Finish() {
  PaintStroke stroke;
  stroke.patches.reserve(patches_.size());
  for (OpenTile& open : patches_) stroke.patches.push_back(std::move(open.before));
  patches_.clear();
  return stroke;
}

// The reference holds only until the next call, because patches_ may reallocate; Stamp() therefore
// looks its tile up afresh.
ActiveStroke::OpenTile& ActiveStroke::Open(int tile) {
  if (patches_.empty() && onFirstChange_) onFirstChange_();
  OpenTile open;
  open.before.tile = tile;
  open.before.area = canvas_.TileRect(tile);
  const PixelRect a = open.before.area;
  const auto count = static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height);
  open.before.pixels.resize(count);
  for (int y = 0; y < a.height; ++y) {
    const Rgba8* from = canvas_.row(a.y + y) + a.x;
    std::copy(from, from + a.width,
              open.before.pixels.begin() + static_cast<std::ptrdiff_t>(y) * a.width);
  }
  open.opacity.assign(count, 0);
  openIndex_[static_cast<std::size_t>(tile)] = static_cast<int>(patches_.size());
  patches_.push_back(std::move(open));
  return patches_.back();
}

void ActiveStroke::Stamp(Vec2 centre, PixelRect& changed) {
  const int left = static_cast<int>(std::lround(centre.x - static_cast<float>(stampSide_) / 2));
  const int top = static_cast<int>(std::lround(centre.y - static_cast<float>(stampSide_) / 2));
  const PixelRect area = Intersect({left, top, stampSide_, stampSide_}, canvas_.bounds());
  if (area.empty()) return;
  constexpr int T = PaintCanvas::kTileSize;
  for (int ty = area.y / T; ty <= (area.bottom() - 1) / T; ++ty) {
    for (int tx = area.x / T; tx <= (area.right() - 1) / T; ++tx) {
      const int tile = ty * canvas_.tilesAcross() + tx;
      const PixelRect part = Intersect(canvas_.TileRect(tile), area);
      const int openAt = openIndex_[static_cast<std::size_t>(tile)];
      OpenTile* open = openAt >= 0 ? &patches_[static_cast<std::size_t>(openAt)] : nullptr;
      bool touched = false;
      for (int y = part.y; y < part.bottom(); ++y) {
        Rgba8* row = canvas_.row(y);
        const std::uint8_t* stampRow = stamp_.data() + static_cast<std::size_t>(y - top) *
                                                           static_cast<std::size_t>(stampSide_);
        for (int x = part.x; x < part.right(); ++x) {
          std::uint32_t opacity = stampRow[x - left];
          if (opacity == 0) continue;
          if (mask_.limited()) opacity = opacity * mask_.coverage(x, y) / 255;
          // A stamp value of 200 under a mask coverage of 128 gives 100, and a colour alpha of 128
          // then leaves 50.
          opacity = opacity * color_.a / 255;
          if (opacity == 0) continue;
          if (!open) open = &Open(tile);
          const PixelRect a = open->before.area;
          const auto local = static_cast<std::size_t>(y - a.y) * static_cast<std::size_t>(a.width) +
                             static_cast<std::size_t>(x - a.x);
          if (opacity <= open->opacity[local]) continue;
          open->opacity[local] = static_cast<std::uint8_t>(opacity);
          // Blends over the pixel from before the stroke, not the current one, so a higher opacity
          // replaces the earlier stamp instead of piling onto it.
          row[x] = BlendOver(open->before.pixels[local], color_, opacity);
          touched = true;
        }
      }
      if (touched) changed = Union(changed, part);
    }
  }
}

}  // namespace engine
