/*
 * Pointer events reach a control's handler, which checks IsInteractable before it changes
 * anything; SetIsOn and SetValue called from code skip that check. Those setters store the new
 * state, redraw the check mark, fill or knob, and only then raise the event, so listeners find the
 * control already up to date.
 */
#include "engine/ui/selectable.hpp"

#include <algorithm>

#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

bool Selectable::IsInteractable() const {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  // The walk starts at the control's own object, so a group placed there locks it too.
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* group = o->GetComponent<CanvasGroup>(); group && !group->interactable) return false;
  return true;
}

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

void Toggle::Awake() {
  graphicRef_ = graphic;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (!graphicRef_ && graphic) graphicRef_ = graphic;
  if (GameObject* g = graphicRef_.get()) g->SetActive(isOn_);
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Slider::Awake() {
  fill_ = fillRect;
  handle_ = handleRect;
  UpdateFill();
}

float Slider::normalizedValue() const {
  return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0;
}

void Slider::SetValue(float value) {
  const float before = value_;
  SetValueWithoutNotify(value);
  // Compared after clamping: at 1 in a range of 0 to 1, SetValue(3) changes nothing and raises no
  // event.
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  // std::clamp needs its low bound first, so the bounds are sorted in case minValue exceeds
  // maxValue.
  value_ = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
  UpdateFill();
}

void Slider::UpdateFill() {
  if (!fill_ && fillRect) fill_ = fillRect;
  if (RectTransform* fill = fill_.get()) {
    fill->anchorMin = {0, 0};
    // The anchors alone size the fill: at 0.3 it spans the left 30% of its parent.
    fill->anchorMax = {normalizedValue(), 1};
    fill->sizeDelta = {0, 0};
    fill->pivot = {0, 0.5f};
    fill->SetAnchoredPosition({0, 0});
  }
  if (!handle_ && handleRect) handle_ = handleRect;
  if (RectTransform* handle = handle_.get()) {
    handle->anchorMin = {normalizedValue(), 0.5f};
    handle->anchorMax = handle->anchorMin;
    handle->pivot = {0.5f, 0.5f};
    handle->SetAnchoredPosition({0, 0});
  }
}

void Slider::SetFromPointer(const PointerEventData& e) {
  if (!IsInteractable()) return;
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  const Vec3 local = transform().InverseTransformPoint({e.position.x, e.position.y, 0});
  const Rect r = rt->rect();
  if (r.width <= 0) return;
  // r.x is the left edge seen from the pivot: with width 200 and r.x -100, a local x of 50 gives
  // 0.75.
  SetValue(minValue + (maxValue - minValue) * Clamp01((local.x - r.x) / r.width));
}

void Slider::OnPointerDown(const PointerEventData& e) { SetFromPointer(e); }
void Slider::OnDrag(const PointerEventData& e) { SetFromPointer(e); }

}  // namespace engine
