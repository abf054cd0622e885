/*
 * Turns a press into one immediate event and a repeating routine, with Release as the single way
 * out for a lifted finger or a disabled button.
 */
#include "game/kitchen/oven_hold_button.hpp"

void OvenHoldButton::OnPointerDown(const engine::PointerEventData& /*e*/) {
  // Ignoring a second press during a hold keeps the shrunken size from being saved as restScale_.
  if (held_ || !IsInteractable()) return;
  held_ = true;
  restScale_ = transform().localScale();
  transform().SetLocalScale(restScale_ * kPressedScale);
  onPress.Invoke();
  // The press may have switched this button off, which ends the hold.
  if (held_ && isActiveAndEnabled()) repeat_ = StartRoutine(Repeat());
}

void OvenHoldButton::OnPointerUp(const engine::PointerEventData& /*e*/) { Release(); }

void OvenHoldButton::OnDisable() { Release(); }

void OvenHoldButton::Release() {
  if (!held_) return;
  held_ = false;
  transform().SetLocalScale(restScale_);
  if (repeat_.IsRunning()) StopRoutine(repeat_);
  repeat_.reset();
}

engine::Routine OvenHoldButton::Repeat() {
  co_await engine::Seconds(kFirstRepeatSeconds);
  while (held_) {
    if (IsInteractable()) onPress.Invoke();
    co_await engine::Seconds(kRepeatSeconds);
  }
}
