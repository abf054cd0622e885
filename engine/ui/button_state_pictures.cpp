/*
 * Puts the pressed picture in on a press and the saved one back on release or disable, with
 * `swapped_` telling whether there is anything to restore.
 */
#include "engine/ui/button_state_pictures.hpp"

#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

void ButtonStatePictures::OnPointerDown(const PointerEventData&) {
  auto* image = gameObject().GetComponent<Image>();
  const auto* button = gameObject().GetComponent<Selectable>();
  if (!pressedSprite || !image || (button && !button->IsInteractable())) return;
  // A second press before a release must not save the pressed picture as the normal one.
  if (!swapped_) normalSprite_ = image->sprite;
  image->SetSprite(pressedSprite);
  swapped_ = true;
}

void ButtonStatePictures::OnPointerUp(const PointerEventData&) { Restore(); }
void ButtonStatePictures::OnDisable() { Restore(); }

void ButtonStatePictures::Restore() {
  if (!swapped_) return;
  swapped_ = false;
  if (auto* image = gameObject().GetComponent<Image>()) image->SetSprite(normalSprite_);
  normalSprite_.reset();
}

}  // namespace engine
