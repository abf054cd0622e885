#pragma once
// Controls a child can press: buttons, sliders and check boxes.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/ui/pointer_events.hpp"

namespace engine {

class RectTransform;

class Selectable : public Component {
 public:
  [[nodiscard]] bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  // Interactable itself, active and enabled, and not locked by a canvas group above.
  [[nodiscard]] bool IsInteractable() const;

 private:
  bool interactable_ = true;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;
  void OnPointerClick(const PointerEventData& e) override;
};

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;
  GameObject* graphic = nullptr;  // the check mark, shown while on (owned by the scene)
  [[nodiscard]] bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void OnPointerClick(const PointerEventData& e) override;
  void Awake() override;

 private:
  void ShowGraphic();
  Ref<GameObject> graphicRef_;
  bool isOn_ = false;
};

// A value between min and max (0 and 1 unless set), shown by a fill that grows left to
// right and, when it has one, a knob centred on the value's place along the track; a finger
// on it sets the value, and a dragging finger takes the knob with it.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
 public:
  Event<float> onValueChanged;
  float minValue = 0;
  float maxValue = 1;
  RectTransform* fillRect = nullptr;    // set by the scene; read through a handle
  RectTransform* handleRect = nullptr;  // the knob, a child of the slider; optional
  [[nodiscard]] float value() const { return value_; }
  [[nodiscard]] float normalizedValue() const;
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void Awake() override;

 private:
  void SetFromPointer(const PointerEventData& e);
  void UpdateFill();
  Ref<RectTransform> fill_;
  Ref<RectTransform> handle_;
  float value_ = 0;
};

}  // namespace engine
