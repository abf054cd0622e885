#pragma once
// The undo history of a paint canvas. A stroke is kept as the tiles it changed, never as
// a copy of the whole canvas. Undo and redo swap a stroke's tiles with the canvas: the
// record then holds the other side, so one copy of each tile serves both directions.
// The history is bounded by a number of strokes and by bytes; the oldest strokes go first.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/paint/paint_canvas.hpp"

namespace engine {

struct TilePatch {
  int tile = 0;
  PixelRect area;             // the tile's pixels on the canvas
  std::vector<Rgba8> pixels;  // area.width x area.height, rows from the top
};

struct PaintStroke {
  std::vector<TilePatch> patches;
  [[nodiscard]] std::size_t bytes() const;
  [[nodiscard]] PixelRect area() const;
};

class PaintHistory {
 public:
  struct Limits {
    std::size_t maxStrokes = 50;
    // Room for 30 strokes that each cover the whole of a 512 x 512 canvas.
    std::size_t maxBytes = std::size_t{32} << 20;
  };

  PaintHistory() = default;
  explicit PaintHistory(Limits limits) : limits_(limits) {}

  // A finished stroke, holding the canvas as it was before the stroke. The redo side
  // must already be cleared (ClearRedo) when the stroke first changed the canvas.
  void Push(PaintStroke stroke);
  void ClearRedo();
  void Clear();

  [[nodiscard]] bool CanUndo() const { return !undo_.empty(); }
  [[nodiscard]] bool CanRedo() const { return !redo_.empty(); }
  // Each returns false, changing nothing, when there is nothing to do.
  bool Undo(PaintCanvas& canvas);
  bool Redo(PaintCanvas& canvas);

  [[nodiscard]] std::size_t undoCount() const { return undo_.size(); }
  [[nodiscard]] std::size_t redoCount() const { return redo_.size(); }
  [[nodiscard]] std::size_t bytes() const { return bytes_; }
  [[nodiscard]] const Limits& limits() const { return limits_; }

 private:
  static void Swap(PaintStroke& stroke, PaintCanvas& canvas);
  void DropOldestBeyondLimits();

  Limits limits_{};
  std::deque<PaintStroke> undo_;   // oldest first
  std::vector<PaintStroke> redo_;  // the next redo last
  std::size_t bytes_ = 0;
};

}  // namespace engine
