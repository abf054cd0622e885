#pragma once
// Finger painting on a user-interface element: a CPU canvas drawn over the object's
// rectangle, painted with the brush of a PaintController from press to release, limited
// to a mask, with an undo history of whole strokes. The pointer's position (screen pixels
// of a screen-space canvas, which are its world coordinates) maps onto the rectangle and
// from there onto the canvas, whose first row is the rectangle's top edge.
#include <cstdint>
#include <optional>

#include "engine/core/component.hpp"
#include "engine/paint/active_stroke.hpp"
#include "engine/paint/paint_canvas.hpp"
#include "engine/paint/paint_controller.hpp"
#include "engine/paint/paint_history.hpp"
#include "engine/paint/paint_mask.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/raw_image.hpp"

namespace engine {

class PaintSurface : public Component,
                     public PixelSource,
                     public IPointerDownHandler,
                     public IDragHandler,
                     public IPointerUpHandler {
 public:
  static constexpr int kDefaultSide = 512;

  PaintSurface();

  Ref<PaintController> controller;  // whose brush paints; nothing is painted without one
  // Off: the canvas is still shown, but touches paint nothing (a stroke under way ends).
  [[nodiscard]] bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);

  // A new blank canvas: the history is emptied and the mask lets everything through.
  void Resize(int width, int height, PaintHistory::Limits limits = {});
  // Paint stays inside a disc of the rectangle (centre and radius as fractions of it).
  void LimitToDisc(Vec2 centre, float radius);
  void RemoveMask();

  // The canvas as a picture source (a RawImage shows it).
  [[nodiscard]] const std::uint8_t* PixelData() const override {
    return reinterpret_cast<const std::uint8_t*>(canvas_.pixels().data());
  }
  [[nodiscard]] int PixelWidth() const override { return canvas_.width(); }
  [[nodiscard]] int PixelHeight() const override { return canvas_.height(); }
  [[nodiscard]] std::uint64_t PixelVersion() const override { return canvas_.version(); }

  [[nodiscard]] PaintCanvas& canvas() { return canvas_; }
  [[nodiscard]] const PaintCanvas& canvas() const { return canvas_; }
  [[nodiscard]] const PaintMask& mask() const { return mask_; }
  [[nodiscard]] const PaintHistory& history() const { return history_; }

  // A stroke still being painted counts as done: it can be undone at once.
  [[nodiscard]] bool CanUndo() const { return history_.CanUndo() || HasPaintingStroke(); }
  [[nodiscard]] bool CanRedo() const { return history_.CanRedo(); }
  bool Undo();
  bool Redo();
  // Back to a blank canvas with an empty history.
  void ClearCanvas();

  // Strokes by canvas pixels (rows from the top), as the pointer drives them.
  void BeginStroke(Vec2 canvasPoint);
  void ContinueStroke(Vec2 canvasPoint);
  void EndStroke();
  [[nodiscard]] bool painting() const { return stroke_.has_value(); }

  // Where a world point falls on the canvas; it may lie outside the canvas.
  [[nodiscard]] std::optional<Vec2> WorldToCanvas(Vec2 world) const;

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnDisable() override;

 private:
  [[nodiscard]] bool HasPaintingStroke() const { return stroke_ && stroke_->changedCanvas(); }

  PaintCanvas canvas_;
  PaintMask mask_;
  PaintHistory history_;
  std::optional<ActiveStroke> stroke_;
  bool interactable_ = true;
  bool warnedNoController_ = false;
};

}  // namespace engine
