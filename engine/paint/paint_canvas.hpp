#pragma once
// The pixels a paint surface draws into, kept on the CPU. A renderer uploads them as an
// RGBA8 texture: it compares `version()` with the version it uploaded last, sends the
// rows of `dirtyRect()` and then calls MarkUploaded(). The canvas is cut into square
// tiles so that the undo history can keep only the tiles a stroke changed.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/paint/pixel_rect.hpp"
#include "engine/paint/rgba8.hpp"

namespace engine {

class PaintCanvas {
 public:
  static constexpr int kTileSize = 32;

  // Fully transparent; a side below 1 becomes 1.
  PaintCanvas(int width, int height);

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] PixelRect bounds() const { return {0, 0, width_, height_}; }

  // Row by row from the top, `width()` pixels a row.
  [[nodiscard]] std::span<const Rgba8> pixels() const { return pixels_; }
  [[nodiscard]] Rgba8 at(int x, int y) const { return pixels_[Index(x, y)]; }
  // Writers must report what they changed through MarkChanged().
  [[nodiscard]] Rgba8* row(int y) { return pixels_.data() + Index(0, y); }

  void Fill(Rgba8 colour);
  // Pixels inside `area` changed: the dirty rectangle grows and the version moves on.
  void MarkChanged(PixelRect area);
  [[nodiscard]] std::uint64_t version() const { return version_; }
  // Everything changed since the last upload; empty when the texture is up to date.
  [[nodiscard]] PixelRect dirtyRect() const { return dirty_; }
  void MarkUploaded() { dirty_ = {}; }

  // Tiles are numbered row by row; the last column and row may be narrower.
  [[nodiscard]] int tilesAcross() const { return (width_ + kTileSize - 1) / kTileSize; }
  [[nodiscard]] int tilesDown() const { return (height_ + kTileSize - 1) / kTileSize; }
  [[nodiscard]] int tileCount() const { return tilesAcross() * tilesDown(); }
  [[nodiscard]] PixelRect TileRect(int tile) const;

 private:
  [[nodiscard]] std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }
  int width_;
  int height_;
  std::vector<Rgba8> pixels_;
  std::uint64_t version_ = 0;
  PixelRect dirty_{};
};

}  // namespace engine
