#pragma once
// A button's state pictures: while the button is held down its image shows the pressed
// picture, and the normal one again when it is let go. The highlighted, selected and
// disabled pictures are kept for scenes that set them; a touch screen has no hover, so they
// are not drawn.
#include <memory>

#include "engine/core/component.hpp"
#include "engine/resources/assets.hpp"
#include "engine/ui/pointer_events.hpp"

namespace engine {

class ButtonStatePictures : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  std::shared_ptr<Sprite> pressedSprite, highlightedSprite, selectedSprite, disabledSprite;

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnDisable() override;

 private:
  void Restore();
  std::shared_ptr<Sprite> normalSprite_;
  bool swapped_ = false;
};

}  // namespace engine
