#pragma once
// A button a child can hold: it acts once when the finger goes down and again at a steady
// pace while the finger stays on it, until the finger lifts.
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/selectable.hpp"

class OvenHoldButton : public engine::Selectable,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
 public:
  // Slow enough that a small hand can stop the marker where it wants it.
  static constexpr float kFirstRepeatSeconds = 0.5f;
  static constexpr float kRepeatSeconds = 0.4f;
  static constexpr float kPressedScale = 0.92f;

  engine::Event<> onPress;

  [[nodiscard]] bool isHeld() const { return held_; }

  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;
  void OnDisable() override;

 private:
  engine::Routine Repeat();
  void Release();

  bool held_ = false;
  engine::Vec3 restScale_{1, 1, 1};
  engine::RoutineHandle repeat_;
};
