/*
 * Moves strokes between an undo and a redo list, exchanging their pixels with the canvas on the
 * way. bytes_ counts both lists, so Undo() and Redo() leave it alone, and only Push() enforces the
 * limits.
 */
#include "engine/paint/paint_history.hpp"

#include <algorithm>

namespace engine {

std::size_t PaintStroke::bytes() const {
  // Counts capacity, which swapping pixels and moving the stroke leave unchanged, so the amount
  // subtracted later equals the amount added.
  std::size_t total = sizeof(PaintStroke) + patches.capacity() * sizeof(TilePatch);
  for (const TilePatch& p : patches) total += p.pixels.capacity() * sizeof(Rgba8);
  return total;
}

PixelRect PaintStroke::area() const {
  PixelRect area{};
  for (const TilePatch& p : patches) area = Union(area, p.area);
  return area;
}

void PaintHistory::Push(PaintStroke stroke) {
  if (stroke.patches.empty()) return;
  bytes_ += stroke.bytes();
  undo_.push_back(std::move(stroke));
  DropOldestBeyondLimits();
}

void PaintHistory::ClearRedo() {
  for (const PaintStroke& s : redo_) bytes_ -= s.bytes();
  redo_.clear();
}

void PaintHistory::Clear() {
  undo_.clear();
  redo_.clear();
  bytes_ = 0;
}

bool PaintHistory::Undo(PaintCanvas& canvas) {
  if (undo_.empty()) return false;
  PaintStroke stroke = std::move(undo_.back());
  undo_.pop_back();
  Swap(stroke, canvas);
  redo_.push_back(std::move(stroke));
  return true;
}

bool PaintHistory::Redo(PaintCanvas& canvas) {
  if (redo_.empty()) return false;
  PaintStroke stroke = std::move(redo_.back());
  redo_.pop_back();
  Swap(stroke, canvas);
  undo_.push_back(std::move(stroke));
  return true;
}

// Strokes must be swapped in strict last-in, first-out order on the canvas they came from, as the
// patch areas are not checked against its bounds.
void PaintHistory::Swap(PaintStroke& stroke, PaintCanvas& canvas) {
  for (TilePatch& patch : stroke.patches) {
    const PixelRect a = patch.area;
    for (int y = 0; y < a.height; ++y) {
      Rgba8* canvasRow = canvas.row(a.y + y) + a.x;
      Rgba8* patchRow =
          patch.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width);
      std::swap_ranges(canvasRow, canvasRow + a.width, patchRow);
    }
  }
  canvas.MarkChanged(stroke.area());
}

void PaintHistory::DropOldestBeyondLimits() {
  // The newest stroke always stays, even one larger than the byte budget on its own.
  while (undo_.size() > 1 && (undo_.size() > limits_.maxStrokes || bytes_ > limits_.maxBytes)) {
    // Subtracted before the pop, while the stroke can still be measured. With a limit of 50, the
    // 51st push drops the first.
    bytes_ -= undo_.front().bytes();
    undo_.pop_front();
  }
}

}  // namespace engine
