/*
 * Turns pointer events into strokes on a canvas and records them for undo. A press begins a
 * stroke, drags extend it, and release or disabling ends it through EndStroke(), which pushes it
 * to the history. Undo, redo and mask changes end a running stroke first, because it refers to the
 * canvas and mask held here.
 */
#include "engine/paint/paint_surface.hpp"

#include "engine/core/log.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

PaintSurface::PaintSurface() : canvas_(kDefaultSide, kDefaultSide) {}

void PaintSurface::Resize(int width, int height, PaintHistory::Limits limits) {
  // Dropped, not recorded: its tile indices and saved pixels fit only the old canvas, as do the
  // history's patches.
  stroke_.reset();
  canvas_ = PaintCanvas(width, height);
  canvas_.MarkChanged(canvas_.bounds());
  mask_ = PaintMask();
  history_ = PaintHistory(limits);
}

void PaintSurface::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable_) EndStroke();
}

void PaintSurface::LimitToDisc(Vec2 centre, float radius) {
  EndStroke();
  mask_ = PaintMask::Disc(canvas_.width(), canvas_.height(), centre, radius);
}

void PaintSurface::RemoveMask() {
  EndStroke();
  mask_ = PaintMask();
}

bool PaintSurface::Undo() {
  EndStroke();
  return history_.Undo(canvas_);
}

bool PaintSurface::Redo() {
  EndStroke();
  return history_.Redo(canvas_);
}

void PaintSurface::ClearCanvas() {
  // The stroke is discarded because the history is emptied too; clearing cannot be undone.
  stroke_.reset();
  canvas_.Fill({});
  history_.Clear();
}

void PaintSurface::BeginStroke(Vec2 canvasPoint) {
  EndStroke();
  PaintController* brushHolder = controller.get();
  if (!brushHolder) {
    if (!warnedNoController_)
      Log::Warning("PaintSurface on " + name() + " has no paint controller: nothing is painted");
    warnedNoController_ = true;
    return;
  }
  // Redo is cleared only once a pixel is about to change, so a press that leaves no paint keeps
  // it.
  stroke_.emplace(canvas_, mask_, brushHolder->brush(), canvasPoint,
                  [this] { history_.ClearRedo(); });
}

void PaintSurface::ContinueStroke(Vec2 canvasPoint) {
  if (stroke_) stroke_->MoveTo(canvasPoint);
}

void PaintSurface::EndStroke() {
  if (!stroke_) return;
  PaintStroke done = stroke_->Finish();
  stroke_.reset();
  history_.Push(std::move(done));
}

std::optional<Vec2> PaintSurface::WorldToCanvas(Vec2 world) const {
  const auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return std::nullopt;
  const Rect r = rt->rect();
  if (r.width <= 0 || r.height <= 0) return std::nullopt;
  const Vec3 local =
      rt->transform().InverseTransformPoint({world.x, world.y, rt->transform().position().z});
  const float u = (local.x - r.x) / r.width;
  const float v = (local.y - r.y) / r.height;  // 0 at the bottom edge
  // Flips to rows from the top: v 0.25 on a height of 512 gives y 384. Points outside the
  // rectangle are not clamped; stamping clips them.
  return Vec2{u * static_cast<float>(canvas_.width()),
              (1 - v) * static_cast<float>(canvas_.height())};
}

void PaintSurface::OnPointerDown(const PointerEventData& e) {
  if (!interactable_) return;
  if (const auto p = WorldToCanvas(e.position)) {
    BeginStroke(*p);
  } else {
    Log::Warning("PaintSurface on " + name() + " needs a rectangle with a size to paint on");
  }
}

void PaintSurface::OnDrag(const PointerEventData& e) {
  // Needs no interactable check, since switching that off ends the stroke and ContinueStroke()
  // then does nothing.
  if (const auto p = WorldToCanvas(e.position)) ContinueStroke(*p);
}

void PaintSurface::OnPointerUp(const PointerEventData& e) {
  if (const auto p = WorldToCanvas(e.position)) ContinueStroke(*p);
  EndStroke();
}

void PaintSurface::OnDisable() { EndStroke(); }

}  // namespace engine
